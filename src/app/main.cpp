// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioEngine.h"
#include "platform/gui/FontMap.h"
#include "platform/base/StartUpTrace.h"
#include "platform/base/Translations.h"
#include "windows/StartUp.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    startUpMark("main");
    QApplication app(argc, argv);
    startUpMark("application");
    installFontSubstitutes();
    installJapaneseTranslations();
    startUpMark("fonts-translations");
    StartUp::run();
    // The sound device opens aside once the windows are up, so that the first
    // key click is not late; the MIDI sound font loads with the first MIDI sound.
    QTimer::singleShot(0, [] {
        startUpMark("event-loop");
        AudioEngine::instance().openOutputInBackground();
    });
    return app.exec();
}
