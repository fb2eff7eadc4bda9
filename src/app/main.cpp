// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioEngine.h"
#include "platform/base/AppInfo.h"
#include "platform/gui/FontMap.h"
#include "platform/base/StartUpTrace.h"
#include "platform/base/Translations.h"
#include "settings/mdlIniIo.h"
#include "windows/StartUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

#include <cstdio>

namespace {

struct HelpTexts {
    const char* usage;
    const char* description;
    const char* help;
    const char* version;
    const char* extra;
    const char* unexpected;
};

// In the user's language: Japanese for a Japanese locale, else English.
const HelpTexts& helpTexts(bool japanese)
{
    static const HelpTexts english {
        "Usage: FD40 [options]",
        "Fare display simulator of a Japanese route bus that charges by distance, with its operator console.",
        "Shows this help and exits.",
        "Shows the version and exits.",
        "FD40 takes no other options: every setting lives in its settings file, FD40.in4, beside a portable\n"
        "copy or in ~/.config/FD40/ for an installed one, and is changed in the console's options dialog.\n"
        "\n"
        "To start on the sample data of an installed copy, run fd40-start.\n",
        "FD40 takes no arguments: %s\n",
    };
    static const HelpTexts japaneseTexts {
        "使用法: FD40 [オプション]",
        "距離制運賃の路線バスの運賃表示器と、それを操作する集中操作盤のシミュレーターです。",
        "このヘルプを表示して終了します。",
        "バージョンを表示して終了します。",
        "ほかのオプションはありません。設定はすべて設定ファイル FD40.in4（ポータブル版は実行ファイルの横、\n"
        "インストール版は ~/.config/FD40/）にあり、集中操作盤の「設定...」で変更します。\n"
        "\n"
        "インストール版をサンプルデータで起動するには fd40-start を実行します。\n",
        "FD40 は引数を取りません：%s\n",
    };
    return japanese ? japaneseTexts : english;
}

// --help and --version answer on the terminal before anything needs a
// display. Returns the exit code when the program should end here.
int answerCommandLine(int argc, char** argv)
{
    QCoreApplication cli(argc, argv);
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    const HelpTexts& texts = helpTexts(japanese);
    // Qt's own words ("Usage:", "Options:") in the same language.
    if (japanese)
        installJapaneseTranslations();
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(texts.description));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QString::fromUtf8(texts.help));
    const QCommandLineOption version(
        { QStringLiteral("v"), QStringLiteral("version") }, QString::fromUtf8(texts.version));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(cli.arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // The program by its name, not by the path it was started with, and
        // the usage line in the words manual-page tools look for.
        const QString text = parser.helpText();
        std::fprintf(stdout, "%s%s\n%s", texts.usage, qPrintable(text.mid(text.indexOf(u'\n'))), texts.extra);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fprintf(stdout, "FD40 %s\n", qPrintable(AppInfo::version()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, texts.unexpected, qPrintable(parser.positionalArguments().join(u' ')));
        return 2;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    startUpMark("main");
    if (argc > 1) {
        if (const int code = answerCommandLine(argc, argv); code >= 0)
            return code;
    }
    loadFontConfigInBackground();
    QApplication app(argc, argv);
    startUpMark("application");
    installFontSubstitutes();
    installJapaneseTranslations();
    startUpMark("fonts-translations");
    if (!mdlIniIo::ClaimIniFile())
        return 1; // another copy runs on this settings file
    StartUp::run();
    // The sound device opens aside once the windows are up, so that the first
    // key click is not late, and the MIDI synthesizer made ready; its sound
    // font loads with the first MIDI sound.
    QTimer::singleShot(0, [] {
        startUpMark("event-loop");
        AudioEngine::instance().openOutputInBackground();
    });
    return app.exec();
}
