// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes PNG pictures of the stop-name display: a short name, a six-cell one,
// frames of a scrolling one and a sheet of the characters turned or moved for
// vertical writing in every font mode. Pictures are enlarged 3 times so that
// the dots can be seen.
//
//   chimei-preview [output folder]
#include "controls/ChimeiCtl_A.h"
#include "controls/ChimeiScroll.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/PictureLoader.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {
constexpr int kZoom = 3;

QImage grab(ChimeiCtl_A& ctl)
{
    return ctl.grab(QRect(0, 0, 37, 196)).toImage();
}

// Pictures side by side with a 4 px gap, enlarged.
QImage strip(const std::vector<QImage>& pictures)
{
    int w = 0;
    int h = 0;
    for (const QImage& p : pictures) {
        w += p.width() + 4;
        h = std::max(h, p.height());
    }
    QImage out(w * kZoom, h * kZoom, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    int x = 0;
    for (const QImage& p : pictures) {
        painter.drawImage(QRect(x * kZoom, 0, p.width() * kZoom, p.height() * kZoom), p);
        x += p.width() + 4;
    }
    return out;
}

bool save(const QImage& image, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    const bool ok = SavePicture(image, path);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << '\n';
    return ok;
}

QImage still(const QString& name, qint16 mode = 0, qint16 fontMode = 0, bool bold = false)
{
    ChimeiCtl_A ctl;
    ctl.setMode(mode);
    ctl.setFontMode(fontMode);
    ctl.setFontBold(bold);
    ctl.SetChimei(name);
    return grab(ctl);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        QTextStream(stderr) << "cannot make " << dir.path() << '\n';
        return 1;
    }

    bool ok = save(
        strip({ still(QStringLiteral("駅")), still(QStringLiteral("本町")), still(QStringLiteral("本町"), 2),
            still(QStringLiteral("系統設定")), still(QStringLiteral("ABC")) }),
        dir, QStringLiteral("chimei-short.png"));
    ok &= save(
        strip({ still(QStringLiteral("中央五丁目")), still(QStringLiteral("市民病院東口")),
            still(QStringLiteral("市民病院東口"), 0, 1), still(QStringLiteral("市民病院東口"), 0, 0, true) }),
        dir, QStringLiteral("chimei-six.png"));

    // Frames of a scrolling name, the clock moved by hand: at the start
    // (resting), then every 500 ms of movement at speed 40 (0.2 px a step, so
    // 100 px a frame) until it has wrapped and rests at the top again.
    {
        qint64 now = 0;
        ChimeiCtl_A ctl;
        ctl.setClock([&now] { return now; });
        ctl.setSpeed(40);
        ctl.SetChimei(QStringLiteral("大学病院前バスターミナル"));
        std::vector<QImage> frames { grab(ctl) };
        now = ctl.ScrollStartWait();
        for (int f = 0; f < 7; ++f) {
            for (int t = 0; t < 500; t += 10) {
                now += 10;
                ctl.scroll()->advance();
            }
            frames.push_back(grab(ctl));
        }
        ok &= save(strip(frames), dir, QStringLiteral("chimei-scroll.png"));
    }

    // The characters drawn specially, in each font mode and bold.
    {
        const QString sheet = QStringLiteral("ー（→「。、申山Ａab漢かな");
        std::vector<QImage> columns;
        for (int part = 0; part < sheet.size(); part += 6) {
            for (qint16 fontMode = 0; fontMode <= 4; ++fontMode)
                columns.push_back(still(sheet.mid(part, 6), 0, fontMode));
            columns.push_back(still(sheet.mid(part, 6), 0, 0, true));
        }
        ok &= save(strip(columns), dir, QStringLiteral("chimei-glyphs.png"));
    }
    return ok ? 0 : 1;
}
