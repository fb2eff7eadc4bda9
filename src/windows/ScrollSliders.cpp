// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ScrollSliders.h"

#include "platform/gui/ColorRef.h"
#include "windows/ConsoleControls.h"
#include "windows/ConsoleLayout.h"
#include "windows/ConsoleStyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QWheelEvent>

// Turns a horizontal scroll bar round so that its maximum lies at the left, and fills a frame with
// two such bars and a check box. The wheel and key handlers reckon in values, and the mirrored
// layout turns a higher value into a thumb further left. The builder stores the widgets in the
// console's controls and connects no signals, so the code that owns the console must keep the
// readouts in step with the sliders.
ReversedSlider::ReversedSlider(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setLayoutDirection(Qt::RightToLeft);
}

void ReversedSlider::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A wheel notch is 120 units and the division drops the remainder: 240 gives two steps, 60
    // none. Vertical movement wins over horizontal.
    const int notches = (delta.y() != 0 ? delta.y() : -delta.x()) / 120;
    // Up (or left) raises the value: the thumb goes left.
    setValue(value() + notches * singleStep());
    event->accept();
}

// The handlers do no range check of their own, because setValue keeps the result between minimum
// and maximum.
void ReversedSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setValue(value() + singleStep());
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setValue(value() - singleStep());
        break;
    case Qt::Key_PageUp:
        setValue(value() + pageStep());
        break;
    case Qt::Key_PageDown:
        setValue(value() - pageStep());
        break;
    // Home means the left end, which in this layout is the maximum.
    case Qt::Key_Home:
        setValue(maximum());
        break;
    case Qt::Key_End:
        setValue(minimum());
        break;
    default:
        QScrollBar::keyPressEvent(event);
        // Returns instead of breaking, so that the base class's own decision to accept or ignore
        // the key stands.
        return;
    }
    event->accept();
}

// Frame6 must exist already, as it becomes the parent of everything built here.
void buildSliderFrame(ConsoleControls& ui)
{
    QFrame* frame = ui.Frame6;
    static constexpr const char* kCaptions[2] { "ｽｸﾛｰﾙ速度", "ｽｸﾛｰﾙ間隔" };
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<size_t>(i);
        auto* caption = new QLabel(QString::fromUtf8(kCaptions[i]), frame);
        caption->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        caption->setGeometry(ConsoleLayout::kLabel3[i]);
        caption->setAlignment(Qt::AlignCenter);
        ConsoleStyle::paint(caption, QPalette::WindowText, rgbFromBgr(0xFFFFFF));
        ui.Label3[n] = caption;

        // Starts with the value the slider gets below, since no signal updates the text during
        // building.
        auto* readout = new QLabel(QString::number(ConsoleLayout::kSliderRightValue[i]), frame);
        readout->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        readout->setGeometry(ConsoleLayout::kLabel1[i]);
        readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A plain box would take the text colour; a shaded panel of one line
        // draws with the Light and Dark roles: the single grey border, as
        // around the keypad readout.
        readout->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        readout->setLineWidth(1);
        ConsoleStyle::fill(readout, rgbFromBgr(0x000000));
        ConsoleStyle::paint(readout, QPalette::WindowText, rgbFromBgr(0x80C0FF));
        ConsoleStyle::paint(readout, QPalette::Light, rgbFromBgr(0x808080));
        ConsoleStyle::paint(readout, QPalette::Dark, rgbFromBgr(0x808080));
        ui.Label1[n] = readout;

        auto* slider = new ReversedSlider(frame);
        slider->setObjectName(QStringLiteral("HScroll1(%1)").arg(i));
        slider->setGeometry(ConsoleLayout::kHScroll1[i]);
        // The right-hand value is passed as the minimum, so it must be the smaller of the pair.
        slider->setRange(ConsoleLayout::kSliderRightValue[i], ConsoleLayout::kSliderLeftValue[i]);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setValue(ConsoleLayout::kSliderRightValue[i]);
        ui.HScroll1[n] = slider;
    }

    auto* lateNight = new QCheckBox(QStringLiteral("深夜料金"), frame);
    lateNight->setObjectName(QStringLiteral("Check2"));
    lateNight->setGeometry(ConsoleLayout::kCheck2);
    ConsoleStyle::fill(lateNight, rgbFromBgr(0x800000));
    ConsoleStyle::paintText(lateNight, rgbFromBgr(0xC0FFFF));
    ui.Check2 = lateNight;
}
