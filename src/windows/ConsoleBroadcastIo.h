// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/ConsoleModel.h"
#include "sound/mdlM_Tape.h"

class QWidget;

// The broadcast module and the console's model, each as the other sees it:
// for the module, the frame grpM_Tape with its four buttons (the model's
// controls), the console's step and the options' pre-broadcast sounds (the
// settings in force); for the model, the module's buttons and script.
class ConsoleBroadcastIo : public BroadcastIo, public ConsoleModel::Broadcast {
public:
    explicit ConsoleBroadcastIo(QWidget& console);
    // The model, once it is made; the module is installed meanwhile.
    void setModel(ConsoleModel* model) { model_ = model; }

    // BroadcastIo
    void setControlEnabled(BroadcastIo::Control control, bool enabled) override;
    void setFrameCaption(const QString& caption) override;
    void step(int index, Done done) override;
    QWidget* consoleWindow() override;
    bool preBroadcastSoundAlways() override;
    bool waitForPreBroadcastSound() override;
    QString soundFile(int i) override;

    // ConsoleModel::Broadcast
    void next(Done done) override;
    void back(Done done) override;
    void stop() override;
    void adjust() override;
    int index() const override;
    int count() const override;
    bool speechAvailable() const override;

private:
    QWidget& console_;
    ConsoleModel* model_ = nullptr;
};
