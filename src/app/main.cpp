// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioEngine.h"
#include "platform/base/AppInfo.h"
#include "platform/base/DisplaySession.h"
#include "platform/base/OutOfMemory.h"
#include "platform/base/StartUpTrace.h"
#include "platform/base/Translations.h"
#include "platform/gui/FontMap.h"
#include "render/Render.h"
#include "render/RenderRequest.h"
#include "settings/mdlIniIo.h"
#include "windows/AppWindows.h"
#include "windows/ConsoleService.h"
#include "windows/IniWindows.h"
#include "windows/StartUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct HelpTexts {
    const char* usage;
    const char* description;
    const char* help;
    const char* version;
    const char* extra;
    const char* unexpected;
    const char* throughXWayland;
    const char* noDisplay;
    const char* noPlugin;
};

// In the user's language: Japanese for a Japanese locale, else English.
const HelpTexts& helpTexts(bool japanese)
{
    static const HelpTexts english {
        "Usage: FD40 [options]",
        "Fare display simulator of a Japanese route bus that charges by distance, with its operator console.",
        "Shows this help and exits.",
        "Shows the version and exits.",
        "FD40 also takes the toolkit's standard options, such as -style Fusion, -platform xcb, -display :1,\n"
        "-qwindowgeometry 600x173+0+0 or -reverse. Every setting lives in its settings file, FD40.in4, "
        "beside a\n"
        "portable copy or in ~/.config/FD40/ for an installed one, and is changed in the console's options "
        "dialog.\n"
        "\n"
        "On its first start an installed copy copies the sample data into ~/.local/share/FD40/, where it "
        "can\n"
        "be edited, and starts on it.\n",
        "FD40 takes no arguments: %s\n",
        "FD40: this Wayland session does not let a program place its windows; running through XWayland "
        "(QT_QPA_PLATFORM=wayland runs on Wayland itself)\n",
        "FD40: no display to open (%s); start it in a graphical session\n",
        "FD40: the toolkit's display plugin \"%s\" is not installed (for Wayland without XWayland, install "
        "qt6-wayland)\n",
    };
    static const HelpTexts japaneseTexts {
        "使用法: FD40 [オプション]",
        "距離制運賃の路線バスの運賃表示器と、それを操作する集中操作盤のシミュレーターです。",
        "このヘルプを表示して終了します。",
        "バージョンを表示して終了します。",
        "ツールキットの標準オプション（-style Fusion、-platform xcb、-display :1、-qwindowgeometry "
        "600x173+0+0、\n"
        "-reverse など）も使えます。設定はすべて設定ファイル FD40.in4（ポータブル版は実行ファイルの横、\n"
        "インストール版は ~/.config/FD40/）にあり、集中操作盤の「設定...」で変更します。\n"
        "\n"
        "インストール版は初回の起動時にサンプルデータを ~/.local/share/FD40/ "
        "に（編集できるように）コピーし、\n"
        "それを使って起動します。\n",
        "FD40 は引数を取りません：%s\n",
        "FD40: この Wayland セッションではウィンドウの位置を決められないため、XWayland で動かします"
        "（Wayland そのもので動かすには QT_QPA_PLATFORM=wayland）\n",
        "FD40: 開けるディスプレイがありません（%s）。グラフィカルなセッションで起動してください\n",
        "FD40: ツールキットの表示用プラグイン「%s」がインストールされていません（XWayland のない "
        "Wayland では qt6-wayland をインストールしてください）\n",
    };
    return japanese ? japaneseTexts : english;
}

const HelpTexts& userTexts()
{
    return helpTexts(QLocale::system().language() == QLocale::Japanese);
}

// The toolkit's standard options, which its application object takes from
// the command line itself: accepted here so that only the rest is refused.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "qwindowtitle", true },
    { "qwindowicon", true },
    { "geometry", true },
    { "title", true },
    { "icon", true },
    { "session", true },
    { "style", true },
    { "stylesheet", true },
    { "display", true },
    { "name", true },
    { "visual", true },
    { "qmljsdebugger", true },
    { "reverse", false },
    { "widgetcount", false },
    { "sync", false },
    { "nograb", false },
    { "dograb", false },
    { "testability", false },
};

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
    installToolTranslation(QStringLiteral("FD40"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(texts.description));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QString::fromUtf8(texts.help));
    const QCommandLineOption version(
        { QStringLiteral("v"), QStringLiteral("version") }, QString::fromUtf8(texts.version));
    parser.addOption(help);
    parser.addOption(version);
    // "-style Fusion" is one option with a value, as the toolkit reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const ToolkitOption& o : kToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    if (!parser.parse(cli.arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // The program by its name, not by the path it was started with, and
        // the usage line in the words manual-page tools look for.
        const QString text = parser.helpText();
        std::fprintf(stdout, "%s%s\n%s\n%s", texts.usage, qPrintable(text.mid(text.indexOf(u'\n'))),
            qPrintable(renderUsage()), texts.extra);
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

// Where no display can be opened, the toolkit ends the process with a text of
// several lines and an abort; one line and status 1 instead. Its messages on
// the way there are held back, and passed on once the display is open.
QtMessageHandler toolkitHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage>* heldMessages = nullptr;

// The display plugin the toolkit looked for and did not find, if that is why
// it cannot start; empty otherwise.
QString missingPlugin()
{
    const QLatin1String notFound("Could not find the Qt platform plugin \"");
    for (const HeldMessage& m : std::as_const(*heldMessages)) {
        const qsizetype at = m.text.indexOf(notFound);
        if (at < 0)
            continue;
        const qsizetype from = at + notFound.size();
        return m.text.mid(from, m.text.indexOf(u'"', from) - from);
    }
    return {};
}

void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages->append({ type, QByteArray(context.category), message });
        return;
    }
    if (const QString plugin = missingPlugin(); !plugin.isEmpty()) {
        std::fprintf(stderr, userTexts().noPlugin, qPrintable(plugin));
        std::fflush(stderr);
        std::_Exit(1);
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray why;
    if (display.isEmpty() && wayland.isEmpty())
        why = "DISPLAY and WAYLAND_DISPLAY are not set";
    else
        why = (display.isEmpty() ? QByteArray() : "DISPLAY=" + display)
            + (display.isEmpty() || wayland.isEmpty() ? "" : ", ")
            + (wayland.isEmpty() ? QByteArray() : "WAYLAND_DISPLAY=" + wayland);
    std::fprintf(stderr, userTexts().noDisplay, why.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void passOnHeldMessages()
{
    for (const HeldMessage& m : std::as_const(*heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        if (toolkitHandler)
            toolkitHandler(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, context, m.text)));
    }
    delete heldMessages;
    heldMessages = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    startUpMark("main");
    installOutOfMemoryExit(QLocale::system().language() == QLocale::Japanese
            ? "FD40: メモリが足りなくなったため、すぐに終了します"
            : "FD40: out of memory; FD40 ends at once");
    if (argc > 1 && std::strcmp(argv[1], "--render") == 0)
        return renderMain(argc, argv);
    if (argc > 1) {
        if (const int code = answerCommandLine(argc, argv); code >= 0)
            return code;
    }
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const DisplaySession::Choice choice = DisplaySession::choose(
            DisplaySession::Environment::current(), DisplaySession::platformOnCommandLine(arguments));
        if (!choice.platform.isEmpty())
            qputenv("QT_QPA_PLATFORM", choice.platform);
        if (choice.throughXWayland)
            std::fputs(userTexts().throughXWayland, stderr);
    }
    AudioEngine::prepareEnvironment();
    loadFontConfigInBackground();
    // Docks match the windows to the menu entry by this name (fd40.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("fd40"));
    heldMessages = new QList<HeldMessage>;
    toolkitHandler = qInstallMessageHandler(noDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    passOnHeldMessages();
    startUpMark("application");
    installFontSubstitutes();
    installJapaneseTranslations();
    startUpMark("fonts-translations");
    IniWindows::install();
    if (!mdlIniIo::ClaimIniFile())
        return 1; // another copy runs on this settings file
    StartUp::run();
    ConsoleService::start(consoleWindow());
    // The sound device opens aside once the windows are up, so that the first
    // key click is not late, and the MIDI synthesizer made ready; its sound
    // font loads with the first MIDI sound.
    QTimer::singleShot(0, [] {
        startUpMark("event-loop");
        AudioEngine::instance().openOutputInBackground();
    });
    return app.exec();
}
