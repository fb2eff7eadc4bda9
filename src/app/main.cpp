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
    // Open the sound device and start loading the MIDI sound font once the
    // windows are up, so the first key click and the first melody are not late.
    QTimer::singleShot(0, [] { AudioEngine::instance().outputRate(); });
    return app.exec();
}
