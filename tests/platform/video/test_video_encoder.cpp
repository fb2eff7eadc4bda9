// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Videos written by the encoder, read back with FFmpeg's own ffprobe and
// ffmpeg: what a player sees, not what the encoder reports.
#include "platform/video/StopRequest.h"
#include "platform/video/VideoEncoder.h"
#include "support/HostileFiles.h"
#include "support/MediaProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <numbers>
#include <thread>

namespace {
using namespace MediaProbe;

// A picture like the panel's: flat colours on black, and a bar that moves
// on by 8 px a frame, so that a frame off by one shows.
QImage picture(QSize size, int n)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(16, 16, 16));
    QPainter p(&image);
    const int w = size.width(), h = size.height();
    p.fillRect(QRect(w / 10, h / 10, w / 5, h / 4), QColor(255, 40, 20));
    p.fillRect(QRect(w * 4 / 10, h / 10, w / 5, h / 4), QColor(30, 220, 60));
    p.fillRect(QRect(w * 7 / 10, h / 10, w / 5, h / 4), QColor(250, 250, 240));
    for (int x = 0; x < w; ++x)
        p.fillRect(QRect(x, h / 2, 1, h / 8), QColor(x * 255 / w, 128, 255 - x * 255 / w));
    p.fillRect(QRect((n * 8) % (w - 40), h * 3 / 4, 40, h / 6), QColor(255, 200, 0));
    return image;
}

// Silence with a 1 kHz tone from toneAt for half a second.
std::vector<float> sound(int rate, std::size_t frames, double toneAt)
{
    std::vector<float> out(frames * 2, 0.0f);
    const auto from = std::size_t(std::llround(toneAt * rate));
    for (std::size_t i = from; i < std::min(frames, from + std::size_t(rate) / 2); ++i) {
        const float v = float(0.5 * std::sin(2 * std::numbers::pi * 1000.0 * double(i - from) / rate));
        out[i * 2] = out[i * 2 + 1] = v;
    }
    return out;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct FileCase {
    const char* name;
    const char* file;
    QSize size;
    FrameRate rate;
    int sampleRate;
    const char* video;
    const char* audio;
    QSize encoded;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class VideoFile : public ::testing::TestWithParam<FileCase> { };

TEST_P(VideoFile, PlaysAsWritten)
{
    const FileCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.file));
    const int frames = 75;
    const double seconds = double(frames) * c.rate.den / c.rate.num;
    const double toneAt = 1.0;
    QString error;
    auto encoder = VideoEncoder::open({ path, c.size, c.rate, c.sampleRate, u"室蘭港資料館線"_qs }, &error);
    ASSERT_NE(encoder, nullptr) << error.toStdString();
    EXPECT_EQ(encoder->encodedSize(), c.encoded);
    EXPECT_TRUE(QFile::exists(encoder->temporaryPath()));
    EXPECT_FALSE(QFile::exists(path)) << "written beside, renamed at the end";
    // Chapters out of order; the one at frame 30 shows no frame.
    encoder->addChapter(u"市役所前"_qs, 45);
    encoder->addChapter(u"室蘭港"_qs, 0);
    encoder->addChapter(u"通過"_qs, 30);
    encoder->addChapter(u"中央町"_qs, 30);
    encoder->addChapter(u"終わりの後"_qs, frames);
    const std::vector<float> audio = sound(c.sampleRate, std::size_t(seconds * c.sampleRate), toneAt);
    // The sound in a frame's span at a time, as a render hands it over; the
    // last frames' sound is left to the padding.
    std::size_t given = 0;
    for (int n = 0; n < frames; ++n) {
        ASSERT_TRUE(encoder->addFrame(picture(c.size, n))) << encoder->error().toStdString();
        const auto until = std::min(audio.size() / 2,
            std::size_t(double(n + 1) * c.rate.den / c.rate.num * c.sampleRate)
                - (n >= frames - 3 ? 4000 : 0));
        if (until > given) {
            ASSERT_TRUE(encoder->addAudio(audio.data() + given * 2, until - given));
        }
        given = std::max(given, until);
    }
    ASSERT_TRUE(encoder->finish()) << encoder->error().toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList { QString::fromUtf8(c.file) }) << "the temporary is gone";

    const QJsonObject probed = probe(path, &error);
    ASSERT_FALSE(probed.isEmpty()) << error.toStdString();
    // The pictures start at 0, or as late as the sound's lead-in where the
    // file cannot say to skip it: the times below are from there.
    const std::optional<double> start = firstFrameTime(path, QStringLiteral("video"), &error);
    ASSERT_TRUE(start.has_value()) << error.toStdString();
    EXPECT_GE(*start, 0.0);
    EXPECT_LT(*start, 0.025);
    const QJsonObject format = probed.value(QStringLiteral("format")).toObject();
    EXPECT_NEAR(format.value(QStringLiteral("duration")).toString().toDouble(), *start + seconds, 0.03);
    EXPECT_EQ(format.value(QStringLiteral("tags")).toObject().value(QStringLiteral("title")).toString(),
        u"室蘭港資料館線"_qs);

    const std::vector<QJsonObject> video = streams(probed, QStringLiteral("video"));
    ASSERT_EQ(video.size(), 1u);
    const QJsonObject& v = video[0];
    EXPECT_EQ(v.value(QStringLiteral("codec_name")).toString(), QLatin1String(c.video));
    EXPECT_EQ(v.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
    EXPECT_EQ(v.value(QStringLiteral("color_space")).toString(), QStringLiteral("bt709"));
    EXPECT_EQ(QSize(v.value(QStringLiteral("width")).toInt(), v.value(QStringLiteral("height")).toInt()),
        c.encoded);
    EXPECT_EQ(v.value(QStringLiteral("avg_frame_rate")).toString(),
        QStringLiteral("%1/%2").arg(c.rate.num).arg(c.rate.den));
    EXPECT_EQ(v.value(QStringLiteral("nb_read_frames")).toString().toInt(), frames);

    const std::vector<QJsonObject> sounds = streams(probed, QStringLiteral("audio"));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].value(QStringLiteral("codec_name")).toString(), QLatin1String(c.audio));
    EXPECT_EQ(sounds[0].value(QStringLiteral("channels")).toInt(), 2);

    const auto time = [&](int n) { return double(n) * c.rate.den / c.rate.num; };
    const QJsonArray chapters = probed.value(QStringLiteral("chapters")).toArray();
    ASSERT_EQ(chapters.size(), 3);
    const struct {
        QString title;
        double start, end;
    } expected[] = { { u"室蘭港"_qs, 0, time(30) }, { u"中央町"_qs, time(30), time(45) },
        { u"市役所前"_qs, time(45), seconds } };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject chapter = chapters[i].toObject();
        EXPECT_EQ(chapter.value(QStringLiteral("tags")).toObject().value(QStringLiteral("title")).toString(),
            expected[i].title);
        EXPECT_NEAR(chapter.value(QStringLiteral("start_time")).toString().toDouble(),
            *start + expected[i].start, 0.002);
        EXPECT_NEAR(
            chapter.value(QStringLiteral("end_time")).toString().toDouble(), *start + expected[i].end, 0.002);
    }

    // The frame at the last chapter is the picture given for it, and not its neighbour.
    const QImage decoded = frame(path, 45, &error);
    ASSERT_FALSE(decoded.isNull()) << error.toStdString();
    const QImage given45 = picture(c.size, 45);
    const QImage shown = decoded.copy(QRect(QPoint(0, 0), c.size));
    EXPECT_GT(psnr(shown, given45), 35.0);
    EXPECT_GT(psnr(shown, given45), psnr(shown, picture(c.size, 44)) + 5);
    EXPECT_GT(psnr(shown, given45), psnr(shown, picture(c.size, 46)) + 5);

    // The tone is heard with the picture it was given with.
    const std::vector<float> heard = MediaProbe::sound(path, 48000, &error);
    ASSERT_FALSE(heard.empty()) << error.toStdString();
    const std::optional<double> heardFrom = firstFrameTime(path, QStringLiteral("audio"), &error);
    ASSERT_TRUE(heardFrom.has_value()) << error.toStdString();
    EXPECT_NEAR(*heardFrom + double(heard.size()) / 2 / 48000, *start + seconds, 0.03);
    const std::optional<double> at = onset(heard, 48000, 0, 0.1);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*heardFrom + *at, *start + toneAt, 0.002);

    // Beyond an odd size, the last column and row once more.
    if (c.encoded != c.size) {
        const QRect lastColumn(c.size.width() - 1, 0, 1, c.size.height());
        EXPECT_GT(psnr(decoded.copy(lastColumn.translated(1, 0)), decoded.copy(lastColumn)), 30.0);
        const QRect lastRow(0, c.size.height() - 1, c.size.width(), 1);
        EXPECT_GT(psnr(decoded.copy(lastRow.translated(0, 1)), decoded.copy(lastRow)), 30.0);
    }
}

// MP4's index (moov) before the media (mdat): a site or a player over the
// network starts before the whole file is there.
TEST(VideoFileMp4, IndexFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trip.mp4"));
    QString error;
    VideoSettings settings;
    settings.path = path;
    settings.size = QSize(320, 180);
    auto encoder = VideoEncoder::open(settings, &error);
    ASSERT_NE(encoder, nullptr) << error.toStdString();
    for (int n = 0; n < 10; ++n)
        ASSERT_TRUE(encoder->addFrame(picture(QSize(320, 180), n)));
    encoder->addChapter(QStringLiteral("A"), 0);
    ASSERT_TRUE(encoder->finish()) << encoder->error().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringList boxes;
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const quint32 size = quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16
            | quint32(uchar(bytes[at + 2])) << 8 | quint32(uchar(bytes[at + 3]));
        boxes << QString::fromLatin1(bytes.mid(at + 4, 4));
        if (size < 8)
            break;
        at += size;
    }
    ASSERT_TRUE(boxes.contains(QStringLiteral("moov")) && boxes.contains(QStringLiteral("mdat")))
        << boxes.join(u' ').toStdString();
    EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")));
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoFile,
    ::testing::Values(
        FileCase { "mp4", "trip.mp4", QSize(640, 360), { 30, 1 }, 48000, "h264", "aac", QSize(640, 360) },
        // An odd size is made even; a rate an AAC encoder takes as it is.
        FileCase { "mkv", "運行.MKV", QSize(641, 361), { 25, 1 }, 44100, "h264", "aac", QSize(642, 362) },
        // Opus takes 48 kHz only: 44.1 kHz is converted.
        FileCase {
            "webm", "trip.webm", QSize(640, 360), { 30000, 1001 }, 44100, "vp9", "opus", QSize(640, 360) }),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// --- Failures: one line, and nothing left behind ---

VideoSettings settingsFor(const QString& path)
{
    VideoSettings settings;
    settings.path = path;
    settings.size = QSize(320, 180);
    return settings;
}

struct RefusedCase {
    const char* name;
    const char* file; // in the test's folder
    const char* says; // in the message
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<RefusedCase> { };

TEST_P(Refused, BeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mp4")));
    QString error;
    EXPECT_EQ(
        VideoEncoder::open(settingsFor(dir.filePath(QString::fromUtf8(GetParam().file))), &error), nullptr);
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().says))) << error.toStdString();
    EXPECT_FALSE(error.contains(u'\n'));
    EXPECT_EQ(entries(dir.path()), QStringList { QStringLiteral("folder.mp4") });
}

INSTANTIATE_TEST_SUITE_P(Paths, Refused,
    ::testing::Values(RefusedCase { "avi", "trip.avi", ".mp4, .mkv or .webm" },
        RefusedCase { "no_ending", "trip", ".mp4, .mkv or .webm" },
        RefusedCase { "mp4_in_name_only", "trip.mp4.txt", ".mp4, .mkv or .webm" },
        RefusedCase { "no_such_folder", "none/trip.mp4", "cannot write" },
        RefusedCase { "a_folder", "folder.mp4", "is a folder" }),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// What fails after the start leaves the path as it was and no temporary:
// a frame of another size, an encoder dropped unfinished, a full disk.
TEST(VideoFailure, LeavesThePathAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trip.mkv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("the video before") > 0);
    old.close();
    QString error;
    {
        auto encoder = VideoEncoder::open(settingsFor(path), &error);
        ASSERT_NE(encoder, nullptr) << error.toStdString();
        ASSERT_TRUE(encoder->addFrame(picture(QSize(320, 180), 0)));
        EXPECT_FALSE(encoder->addFrame(picture(QSize(320, 182), 1)));
        EXPECT_TRUE(encoder->error().contains(QStringLiteral("320×182"))) << encoder->error().toStdString();
        EXPECT_FALSE(encoder->addFrame(picture(QSize(320, 180), 1))) << "nothing after a failure";
        EXPECT_FALSE(encoder->finish());
        EXPECT_EQ(encoder->framesAdded(), 1);
    }
    {
        auto encoder = VideoEncoder::open(settingsFor(path), &error);
        ASSERT_NE(encoder, nullptr) << error.toStdString();
        for (int n = 0; n < 5; ++n)
            ASSERT_TRUE(encoder->addFrame(picture(QSize(320, 180), n)));
    }
    EXPECT_EQ(entries(dir.path()), QStringList { QStringLiteral("trip.mkv") });
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the video before"));
}

TEST(VideoFailure, AFullDiskIsReported)
{
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    const QString path = fs.path(QStringLiteral("trip.mp4"));
    QString error;
    auto encoder = VideoEncoder::open(settingsFor(path), &error);
    ASSERT_NE(encoder, nullptr) << error.toStdString();
    // Noise, which no codec makes small.
    QImage noise(320, 180, QImage::Format_RGB32);
    bool failed = false;
    for (int n = 0; n < 300 && !failed; ++n) {
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, quint32(std::rand()) | 0xff000000u);
        failed = !encoder->addFrame(noise);
    }
    failed = failed || !encoder->finish();
    EXPECT_TRUE(failed) << "64 KiB held it all";
    EXPECT_TRUE(encoder->error().contains(QStringLiteral("trip.mp4"))) << encoder->error().toStdString();
    encoder.reset();
    EXPECT_EQ(entries(fs.path(QString())), QStringList {});
}

// Ctrl+C while a video is written: the first asks the loop to stop, which
// drops the encoder; a second, for a loop that does not look, ends the
// process at once. Either way nothing is left. Run in a process of its own
// by TheFolderIsLeftEmpty; FD40_TEST_VIDEO names the file.
TEST(VideoStop, DISABLED_WriteUntilStopped)
{
    const QString path = qEnvironmentVariable("FD40_TEST_VIDEO");
    const bool looks = qEnvironmentVariableIntValue("FD40_TEST_LOOKS") == 1;
    StopRequest stop;
    QString error;
    auto encoder = VideoEncoder::open(settingsFor(path), &error);
    ASSERT_NE(encoder, nullptr) << error.toStdString();
    for (int n = 0; n < 1000000; ++n) {
        if (looks && StopRequest::requested())
            break;
        ASSERT_TRUE(encoder->addFrame(picture(QSize(320, 180), n)));
    }
    encoder.reset();
    std::_Exit(128 + StopRequest::signal());
}

TEST(VideoStop, TheFolderIsLeftEmpty)
{
    for (const bool looks : { true, false }) {
        SCOPED_TRACE(looks ? "the loop looks" : "the loop does not look");
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FD40_TEST_VIDEO"), dir.filePath(QStringLiteral("trip.webm")));
        env.insert(QStringLiteral("FD40_TEST_LOOKS"), looks ? QStringLiteral("1") : QStringLiteral("0"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=*WriteUntilStopped") });
        ASSERT_TRUE(child.waitForStarted());
        // Once the temporary is there, the child is writing it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (entries(dir.path()).isEmpty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no temporary written";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid_t(child.processId()), SIGINT);
        if (!looks) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(pid_t(child.processId()), SIGINT);
        }
        ASSERT_TRUE(child.waitForFinished(60000));
        if (looks) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 128 + SIGINT) << child.readAll().toStdString();
        } else {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "ended by the signal";
        }
        EXPECT_EQ(entries(dir.path()), QStringList {});
    }
}

} // namespace
