// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleBroadcastIo.h"

#include "fare/FareOperation.h"
#include "settings/mdlIniIo.h"
#include "windows/frmCtl.h"

#include <QGroupBox>
#include <QPushButton>

ConsoleBroadcastIo::ConsoleBroadcastIo(frmCtl& console)
    : console_(console)
{
}

void ConsoleBroadcastIo::setControlEnabled(Control control, bool enabled)
{
    QWidget* widget = nullptr;
    switch (control) {
    case Control::Frame:
        widget = console_.grpM_Tape;
        break;
    case Control::Next:
        widget = console_.cmdTapeNext;
        break;
    case Control::Back:
        widget = console_.cmdTapeBack;
        break;
    case Control::Stop:
        widget = console_.cmdTapeStop;
        break;
    case Control::Set:
        widget = console_.cmdTapeSet;
        break;
    }
    if (widget)
        widget->setEnabled(enabled);
}

void ConsoleBroadcastIo::setFrameCaption(const QString& caption)
{
    console_.grpM_Tape->setTitle(caption);
}

void ConsoleBroadcastIo::step(int index)
{
    console_.Command2_Click(index);
}

QWidget* ConsoleBroadcastIo::consoleWindow()
{
    return &console_;
}

// The options are read from the settings in force by the names of the
// controls that show them.
bool ConsoleBroadcastIo::preBroadcastSoundAlways()
{
    return OptionFields::number(mdlIniIo::Record(), u"Option2(2)") != 0;
}

bool ConsoleBroadcastIo::waitForPreBroadcastSound()
{
    return OptionFields::number(mdlIniIo::Record(), u"Option7(0)") != 0;
}

QString ConsoleBroadcastIo::soundFile(int i)
{
    return OptionFields::text(mdlIniIo::Record(), QStringLiteral("txtSelectSound(%1)").arg(i));
}
