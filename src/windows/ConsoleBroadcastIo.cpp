// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleBroadcastIo.h"

#include "settings/OptionFields.h"
#include "settings/mdlIniIo.h"

// Passes calls both ways between the broadcast module and the console's model. What the module
// asks for goes to the model's controls and fare operation, once setModel has supplied a model.
// Button presses and queries from the model go straight to the functions of mdlM_Tape, which hold
// the script position and count. The sound options are looked up in the settings record at each
// call, so no copy of them can grow stale here.
ConsoleBroadcastIo::ConsoleBroadcastIo(QWidget& console)
    : console_(console)
{
}

void ConsoleBroadcastIo::setControlEnabled(BroadcastIo::Control control, bool enabled)
{
    // A change that arrives before setModel is dropped and not replayed later, as setModel only
    // stores the pointer.
    if (!model_)
        return;
    using M = ConsoleModel::Control;
    // The two Control enums are separate types, so each value is mapped by name; a value added to
    // BroadcastIo::Control needs its own case here.
    switch (control) {
    case BroadcastIo::Control::Frame:
        return model_->setEnabled(M::Broadcast, enabled);
    case BroadcastIo::Control::Next:
        return model_->setEnabled(M::TapeNext, enabled);
    case BroadcastIo::Control::Back:
        return model_->setEnabled(M::TapeBack, enabled);
    case BroadcastIo::Control::Stop:
        return model_->setEnabled(M::TapeStop, enabled);
    case BroadcastIo::Control::Set:
        return model_->setEnabled(M::TapeSet, enabled);
    }
}

void ConsoleBroadcastIo::setFrameCaption(const QString& caption)
{
    if (model_)
        model_->setBroadcastCaption(caption);
}

// Without a model there is no step to wait for, so done runs at once and the caller's sequence
// still continues. It is tested first because calling an empty std::function throws.
void ConsoleBroadcastIo::step(int index, Done done)
{
    // The step of the console's own button, inside the broadcast button's
    // work: carried out at once.
    if (model_)
        model_->fareOperation().step(index, std::move(done));
    else if (done)
        done();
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
    return OptionFields::text(mdlIniIo::Record(), OptionFields::indexed("txtSelectSound", i));
}

void ConsoleBroadcastIo::next(Done done)
{
    // The callback is handed on, not run here, so the model hears of the end only when the module
    // calls it.
    mdlM_Tape::cmdTapeNext_Click(std::move(done));
}

void ConsoleBroadcastIo::back(Done done)
{
    mdlM_Tape::cmdTapeBack_Click(std::move(done));
}

void ConsoleBroadcastIo::stop()
{
    mdlM_Tape::cmdTapeStop_Click();
}

void ConsoleBroadcastIo::adjust()
{
    mdlM_Tape::cmdTapeSet_Click();
}

int ConsoleBroadcastIo::index() const
{
    return mdlM_Tape::GetBroadcastIndex();
}

int ConsoleBroadcastIo::count() const
{
    return mdlM_Tape::GetEntryCount();
}

bool ConsoleBroadcastIo::speechAvailable() const
{
    return mdlM_Tape::SpeechAvailable();
}
