// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleBroadcastIo.h"

#include "fare/FareOperation.h"
#include "settings/frmOption.h"
#include "windows/AppWindows.h"
#include "windows/frmCtl.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Answers the broadcast module's requests from the live widgets of the console and the options
// dialog. Settings are read afresh at each call, so a change in the dialog counts from the next
// announcement. The console is held by reference and has to outlive this object.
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

// Goes through the console's own click handler, so a flagged entry steps just as the button does.
void ConsoleBroadcastIo::step(int index)
{
    console_.Command2_Click(index);
}

QWidget* ConsoleBroadcastIo::consoleWindow()
{
    return &console_;
}

bool ConsoleBroadcastIo::preBroadcastSoundAlways()
{
    frmOption* o = optionsIfDue();
    // Without a dialog the answer is yes, but soundFile() is then empty, so the module plays no
    // sound.
    return !o || (o->Option2[2] && o->Option2[2]->isChecked());
}

bool ConsoleBroadcastIo::waitForPreBroadcastSound()
{
    frmOption* o = optionsIfDue();
    return !o || (o->Option7[0] && o->Option7[0]->isChecked());
}

QString ConsoleBroadcastIo::soundFile(int i)
{
    frmOption* o = optionsIfDue();
    // The index is that of the array itself, from 0; an empty result makes the caller skip the
    // sound.
    if (!o || i < 0 || i >= static_cast<int>(o->txtSelectSound.size()))
        return {};
    QLineEdit* box = o->txtSelectSound[static_cast<size_t>(i)];
    return box ? box->text() : QString();
}
