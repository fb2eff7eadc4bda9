// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MediaProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cmath>
#include <cstring>

namespace MediaProbe {
namespace {
// Runs one of FFmpeg's programs; its standard output, empty with *error set on a failure.
QByteArray run(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    // A program that is not installed ends here, and the caller gets empty bytes with the reason
    // in *error.
    if (!process.waitForStarted(30000)) {
        *error = program + QStringLiteral(" cannot be started (scripts/install-deps.sh --test installs it)");
        return {};
    }
    QByteArray out;
    // A slice that runs out returns false, so what has arrived so far is moved into out every 100
    // ms while the program still runs.
    while (!process.waitForFinished(100))
        out += process.readAllStandardOutput();
    // The loop body is skipped once the wait succeeds, so the last output, or the whole output of
    // a program that is done within the first slice, is picked up only here.
    out += process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so the status is asked first. Output
    // gathered before a failure is thrown away, so callers never see half a result.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return out;
}
} // namespace

QJsonObject probe(const QString& path, QString* error)
{
    const QByteArray json = run(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
            QStringLiteral("json"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
            QStringLiteral("-show_chapters"), QStringLiteral("-count_frames"), path },
        error);
    // Empty bytes parse to a null document, whose object is empty. A failed run therefore needs no
    // check of its own here.
    return QJsonDocument::fromJson(json).object();
}

std::vector<QJsonObject> streams(const QJsonObject& probed, const QString& type)
{
    std::vector<QJsonObject> out;
    // A probe without "streams" gives an empty array and so an empty result. File order is kept,
    // so element 0 is the first stream of its type.
    for (const QJsonValue& s : probed.value(QStringLiteral("streams")).toArray())
        if (s.toObject().value(QStringLiteral("codec_type")).toString() == type)
            out.push_back(s.toObject());
    return out;
}

std::optional<double> firstFrameTime(const QString& path, const QString& type, QString* error)
{
    // The first letter makes the stream specifier: "video" gives "v:0", the first video stream.
    // The read interval stops after four packets, so a long file is not decoded to its end.
    const QByteArray time = run(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            type.left(1) + QStringLiteral(":0"), QStringLiteral("-show_entries"),
            QStringLiteral("frame=pts_time"), QStringLiteral("-read_intervals"), QStringLiteral("%+#4"),
            QStringLiteral("-of"), QStringLiteral("csv=p=0"), path },
        error);
    bool ok = false;
    // Only the first field of the first line counts: "0.023000,\n0.046000," gives 0.023. Empty
    // output or a time of "N/A" fails the conversion and leaves ok false.
    const double seconds = time.trimmed().split('\n').value(0).split(',').value(0).toDouble(&ok);
    if (!ok) {
        // A reason already given by run is kept; this one is for a run that succeeded but printed
        // no usable time.
        if (error->isEmpty())
            *error = QStringLiteral("no %1 frame").arg(type);
        return std::nullopt;
    }
    return seconds;
}

QImage frame(const QString& path, int index, QString* error)
{
    QString probeError;
    const QJsonObject probed = probe(path, &probeError);
    const std::vector<QJsonObject> video = streams(probed, QStringLiteral("video"));
    if (video.empty()) {
        *error = probeError.isEmpty() ? QStringLiteral("no video stream") : probeError;
        return {};
    }
    const int width = video[0].value(QStringLiteral("width")).toInt();
    const int height = video[0].value(QStringLiteral("height")).toInt();
    // The comma in the select expression is escaped because a bare one would end the filter; index
    // 3 gives eq(n\,3), the fourth picture, as n counts from 0. With passthrough, ffmpeg does not
    // repeat pictures to fill a gap in time.
    const QByteArray rgb = run(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-vf"),
            QStringLiteral("select=eq(n\\,%1)").arg(index), QStringLiteral("-fps_mode"),
            QStringLiteral("passthrough"), QStringLiteral("-frames:v"), QStringLiteral("1"),
            QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
            QStringLiteral("rgb24"), QStringLiteral("-") },
        error);
    // The copy below reads exactly this many bytes, so any other size must stop here. An index
    // past the last picture can end ffmpeg without a failure and with no bytes, hence the message
    // of its own.
    if (rgb.size() != qsizetype(width) * height * 3) {
        if (error->isEmpty())
            *error = QStringLiteral("no frame %1").arg(index);
        return {};
    }
    QImage image(width, height, QImage::Format_RGB888);
    // QImage pads each row to a multiple of four bytes while the raw picture has no padding: at
    // width 101 a row is 303 bytes here and 304 in the image. One copy of the whole would slant
    // the picture.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rgb.constData() + qsizetype(y) * width * 3, std::size_t(width) * 3);
    return image;
}

std::vector<float> sound(const QString& path, int rate, QString* error)
{
    // Mono sound is also brought to two channels, so the samples come in left and right pairs,
    // which onset relies on.
    const QByteArray raw = run(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-vn"),
            QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-ar"), QString::number(rate),
            QStringLiteral("-f"), QStringLiteral("f32le"), QStringLiteral("-") },
        error);
    std::vector<float> out(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(out.data(), raw.constData(), out.size() * sizeof(float));
    return out;
}

double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    // Pictures that cannot be compared get 0, the same value as black against white, so a test for
    // a minimum fails on them.
    if (x.size() != y.size() || x.isNull())
        return 0;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        // Rows are fetched one by one and read for width * 3 bytes only, which leaves the padding
        // at their ends out of the sum.
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 3; ++i)
            sum += double(p[i] - q[i]) * (p[i] - q[i]);
    }
    const double mse = sum / (double(x.width()) * x.height() * 3);
    // Equal pictures would divide by zero, so they get a fixed value. For scale, every sample off
    // by one gives an mse of 1 and about 48.1 dB.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::optional<double> onset(const std::vector<float>& stereo, int rate, double from, double level)
{
    const std::size_t window = std::size_t(rate) / 1000;
    // The window moves on by one pair at a time, and the factor 2 turns pairs into samples. At
    // 48000 Hz it holds 48 pairs; with from 0.5 the search starts at pair 24000, and a hit there
    // returns 24048 / 48000 = 0.501.
    for (std::size_t at = std::size_t(from * rate); (at + window) * 2 <= stereo.size(); ++at) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(stereo[i * 2]) * stereo[i * 2];
        if (std::sqrt(sum / double(window)) > level)
            return double(at + window) / rate;
    }
    return std::nullopt;
}

} // namespace MediaProbe
