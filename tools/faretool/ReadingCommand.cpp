// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadingCommand.h"

#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"
#include "sound/BroadcastScript.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
class Msg {
    Q_DECLARE_TR_FUNCTIONS(faretool)
};

int fail(const QString& message)
{
    QTextStream(stderr) << "faretool: " << message << Qt::endl;
    return 1;
}

// Lines of standard input, read as the script's texts are (UTF-8 here).
QStringList standardInputLines()
{
    QStringList lines;
    std::string line;
    while (std::getline(std::cin, line)) {
        QString text = QString::fromStdString(line);
        if (text.endsWith(u'\r'))
            text.chop(1);
        lines << text;
    }
    return lines;
}
} // namespace

int runReading(const QStringList& args)
{
    if (args.size() != 1)
        return fail(Msg::tr("reading needs FILE (a broadcast script) or - (lines from standard input)"));
    QStringList texts;
    if (args[0] == u"-") {
        texts = standardInputLines();
    } else {
        const QFileInfo script(args[0]);
        const auto entries = BroadcastScriptFormat::readFile(script.filePath());
        if (!entries)
            return fail(Msg::tr("%1: cannot read the broadcast script").arg(script.filePath()));
        for (const BroadcastEntry& e : *entries)
            texts << e.Text;
        const UserReadings::LoadReport yomi = UserReadings::loadFolder(script.absolutePath());
        if (yomi.found)
            QTextStream(stderr) << Msg::tr("%1: %2 readings, %3 bad lines skipped")
                                       .arg(yomi.path)
                                       .arg(yomi.entries)
                                       .arg(yomi.badLines)
                                << Qt::endl;
    }
    const auto reader = KanaReader::open(KanaReader::defaultDictionaryDir());
    if (!reader)
        return fail(Msg::tr("the UTF-8 IPA dictionary for MeCab is not installed"));
    if (!reader->hasUserDictionary())
        QTextStream(stderr) << Msg::tr(
            "note: the bus dictionary was not found; reading with the IPA dictionary alone")
                            << Qt::endl;
    QTextStream out(stdout);
    for (qsizetype i = 0; i < texts.size(); ++i)
        out << (i + 1) << '\t' << reader->reading(texts[i]) << '\n';
    return 0;
}
