// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Keypad.h"

#include "platform/gui/ColorRef.h"
#include "windows/ConsoleControls.h"
#include "windows/ConsoleLayout.h"
#include "windows/ConsoleStyle.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using ConsoleStyle::paint;
using ConsoleStyle::pointFont;

// Fills the keypad frame with its readout, keys and reset button, and records each widget in the
// console's controls for other code to use. Frame1[1] must already exist, since it becomes the Qt
// parent that places and deletes them. No signals are connected here.
void buildKeypadFrame(ConsoleControls& ui)
{
    QFrame* frame = ui.Frame1[1];

    // Created before the readout labels, so as an earlier sibling it lies beneath them.
    auto* box = new QLabel(frame);
    box->setObjectName(QStringLiteral("Label9"));
    box->setGeometry(ConsoleLayout::kLabel9);
    box->setFrameShape(QFrame::Box);
    paint(box, QPalette::WindowText, rgbFromBgr(0x808080));
    ui.Label9 = box;

    const QFont readoutFont = pointFont(QStringLiteral("ＭＳ ゴシック"), 14.25);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        label->setGeometry(ConsoleLayout::kLabel2[i]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Colours are 0x00BBGGRR: 0x0080FF is red 255, green 128, blue 0, an orange.
        paint(label, QPalette::WindowText, rgbFromBgr(0x0080FF));
        // The middle label is a fixed dash between the two readouts; it replaces the centred
        // alignment and keeps the default font.
        if (i == 1) {
            label->setText(QStringLiteral("-"));
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            ConsoleStyle::fill(label, rgbFromBgr(0x000000));
        } else {
            label->setFont(readoutFont);
        }
        ui.Label2[static_cast<size_t>(i)] = label;
    }

    const QFont digitFont = pointFont(QStringLiteral("ＭＳ Ｐゴシック"), 15.75, true);
    const QFont fieldFont = pointFont(QStringLiteral("ＭＳ Ｐゴシック"), 8.25);
    for (int i = 0; i < 12; ++i) {
        // Keys 0 to 9 carry their own number; 10 and 11 are the two field keys, told apart by
        // kKeyRoute.
        const bool digit = i <= 9;
        auto* key = new QPushButton(digit     ? QString::number(i)
                : i == KeypadEntry::kKeyRoute ? QStringLiteral("系統")
                                              : QStringLiteral("区間"),
            frame);
        key->setObjectName(QStringLiteral("CommandButton1(%1)").arg(i));
        key->setGeometry(ConsoleLayout::keyRect(i));
        key->setFont(digit ? digitFont : fieldFont);
        paint(key, QPalette::Button, rgbFromBgr(digit ? 0xE0E0E0 : 0x00FFFF));
        ConsoleStyle::paintText(key, rgbFromBgr(0x000000));
        // The index equals the key number, so CommandButton1[7] is the key showing 7.
        ui.CommandButton1[static_cast<size_t>(i)] = key;
    }

    auto* reset = new QPushButton(QStringLiteral("リセット"), frame);
    reset->setObjectName(QStringLiteral("Command1(1)"));
    reset->setGeometry(ConsoleLayout::kCommand1Keypad);
    ui.Command1[1] = reset;
}
