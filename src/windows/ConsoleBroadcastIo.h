// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "sound/mdlM_Tape.h"

class frmCtl;

// The broadcast module's view of the windows: the console's frame grpM_Tape
// with its four buttons, the console's step, and the options dialog's page of
// pre-broadcast sounds (optionsIfDue(); missing, it reads as designed).
class ConsoleBroadcastIo : public BroadcastIo {
public:
    explicit ConsoleBroadcastIo(frmCtl& console);

    void setControlEnabled(Control control, bool enabled) override;
    void setFrameCaption(const QString& caption) override;
    void step(int index) override;
    QWidget* consoleWindow() override;
    bool preBroadcastSoundAlways() override;
    bool waitForPreBroadcastSound() override;
    QString soundFile(int i) override;

private:
    frmCtl& console_;
};
