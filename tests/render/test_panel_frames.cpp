// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The video's pictures are the windows pixel for pixel as they show now, one
// under the other on black; a frame in which nothing was painted is the one
// before, not drawn again. Run at scale 1 and, with QT_SCALE_FACTOR=2, at 2:
// a frame holds the windows' device pixels.
#include "render/PanelFrames.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a label that changes, shaped as the panel is.
struct Shown {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLabel* label = new QLabel(QStringLiteral("市役所前 210"), window.get());

    Shown(QSize size, bool rounded)
    {
        window->setFixedSize(size);
        window->setStyleSheet(QStringLiteral("background: #e0e0e0; color: #207020; font-size: 20px"));
        label->setGeometry(10, 10, size.width() - 20, 40);
        if (rounded)
            window->setMask(QRegion(window->rect(), QRegion::Ellipse));
        window->show();
    }
    // In device pixels.
    QImage grabbed() const
    {
        QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
};

int scale()
{
    return int(qApp->devicePixelRatio());
}

void showNow()
{
    // Shown on the offscreen screen, as the render does once at its start.
    QApplication::processEvents();
}

TEST(PanelFrames, EachFrameIsTheWindowAsItShowsNow)
{
    Shown panel(QSize(300, 80), false);
    showNow();
    PanelFrames frames({ panel.window.get() });
    ASSERT_EQ(frames.size(), QSize(300, 80) * scale());
    const auto sameAsGrab = [&](const char* what) {
        const QImage frame = frames.capture();
        EXPECT_EQ(frame, panel.grabbed()) << what;
    };
    sameAsGrab("at first");
    for (const char* text : { "大学会館前 250", "", "工大 1,230" }) {
        panel.label->setText(QString::fromUtf8(text));
        sameAsGrab(text);
    }
    panel.label->hide();
    sameAsGrab("a child hidden");
}

// (A grab of the window paints it too, so none is taken here.)
TEST(PanelFrames, AFrameInWhichNothingWasPaintedIsNotDrawnAgain)
{
    Shown panel(QSize(300, 80), false);
    showNow();
    PanelFrames frames({ panel.window.get() });
    const QImage first = frames.capture();
    EXPECT_EQ(frames.capture(), first);
    EXPECT_EQ(frames.drawn(), 1);
    EXPECT_EQ(frames.reused(), 1);
    panel.label->setText(QStringLiteral("大学会館前 250"));
    const QImage changed = frames.capture();
    EXPECT_NE(changed, first);
    EXPECT_EQ(frames.capture(), changed);
    EXPECT_EQ(frames.drawn(), 2);
    EXPECT_EQ(frames.reused(), 2);
}

TEST(PanelFrames, WindowsLieOneUnderTheOtherCentredOnBlackAndShaped)
{
    Shown panel(QSize(300, 80), true);
    Shown console(QSize(200, 60), false);
    showNow();
    PanelFrames frames({ panel.window.get(), console.window.get() });
    const QImage frame = frames.capture();
    const int k = scale();
    ASSERT_EQ(frame.size(), QSize(300, 140) * k);

    QImage expected(frame.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter p(&expected);
    p.scale(k, k);
    p.setClipRegion(panel.window->mask());
    p.resetTransform();
    p.drawImage(0, 0, panel.grabbed());
    p.setClipping(false);
    p.drawImage(50 * k, 80 * k, console.grabbed());
    p.end();
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 0)) << "beyond the panel's shape";
    EXPECT_EQ(frame.pixel(150 * k, 40 * k), panel.grabbed().pixel(150 * k, 40 * k));
}

} // namespace
