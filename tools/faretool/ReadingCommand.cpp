// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadingCommand.h"

#include "ToolIo.h"
#include "platform/reading/KanaReading.h"
#include "platform/reading/Pronunciation.h"
#include "platform/reading/UserReadings.h"
#include "sound/BroadcastScript.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <functional>

using ToolIo::fail;

namespace {
class Msg {
    Q_DECLARE_TR_FUNCTIONS(faretool)
};

// An announcement is a sentence or two; a longer line is no announcement.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

// The texts to read, one at a time; nothing at their end or on a problem,
// which the source has said on standard error by then (failed() is true).
struct TextSource {
    std::function<std::optional<QString>()> next;
    bool failed = false;
};

// Lines of standard input, each taken as soon as it is complete, so that an
// answer follows every line. UTF-8 or code page 932, told line by line from
// the bytes; once a line was code page 932, that is tried first for the rest.
class StandardInputLines {
public:
    std::optional<QString> next(bool* failed)
    {
        QByteArray line;
        int c = 0;
        while ((c = std::getc(stdin)) != EOF && c != '\n') {
            if (line.size() == kMaxLineBytes) {
                *failed = true;
                fail(Msg::tr("%1:%2: the line is longer than %3 bytes; an announcement is a sentence or two")
                         .arg(name())
                         .arg(number_ + 1)
                         .arg(kMaxLineBytes));
                return std::nullopt;
            }
            line += char(c);
        }
        if (c == EOF && line.isEmpty())
            return std::nullopt;
        ++number_;
        if (line.endsWith('\r'))
            line.chop(1);
        if (number_ > 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3); // a byte-order mark counts only at the start
        // With its line end, a 0x1A at a line's end is not taken for the end-of-file mark.
        const bool ended = c == '\n';
        const auto text = ToolIo::decodeTextOf(name(), ended ? line + '\n' : line, prefer_, number_);
        if (!text) {
            *failed = true;
            return std::nullopt;
        }
        if (text->encoding == TextEncoding::Cp932)
            prefer_ = TextEncoding::Cp932;
        if (!ended && text->text.isEmpty())
            return std::nullopt; // only the end-of-file mark after the last line
        return ended ? text->text.chopped(1) : text->text;
    }

private:
    static QString name() { return Msg::tr("standard input"); }
    int number_ = 0;
    TextEncoding prefer_ = TextEncoding::Utf8;
};
} // namespace

namespace {
// The entries of a broadcast script, read as FD40 reads it; a file that is
// binary or no text in either encoding is refused.
std::optional<TextSource> scriptTexts(const QString& path)
{
    const auto bytes = ToolIo::readFile(path, BroadcastScriptFormat::kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    const auto text = ToolIo::decodeTextOf(path, *bytes, TextEncoding::Cp932);
    if (!text)
        return std::nullopt;
    if (text->encoding == TextEncoding::Utf8)
        QTextStream(stderr) << Msg::tr("note: %1 is UTF-8 without a byte-order mark; FD40 reads it as "
                                       "Shift_JIS (code page 932): save it in Shift_JIS or with a byte-order mark")
                                   .arg(path)
                            << Qt::endl;
    auto entries = std::make_shared<std::vector<BroadcastEntry>>(
        BroadcastScriptFormat::parse(BroadcastScriptFormat::decode(*bytes)));
    TextSource source;
    source.next = [entries, i = size_t(0)]() mutable -> std::optional<QString> {
        if (i >= entries->size())
            return std::nullopt;
        return (*entries)[i++].Text;
    };
    const UserReadings::LoadReport yomi = UserReadings::loadFolder(QFileInfo(path).absolutePath());
    if (yomi.found)
        QTextStream(stderr) << Msg::tr("%1: %2 readings, %3 bad lines skipped")
                                   .arg(yomi.path)
                                   .arg(yomi.entries)
                                   .arg(yomi.badLines)
                            << Qt::endl;
    else if (yomi.unusable())
        QTextStream(stderr) << Msg::tr("%1: not used: %2")
                                   .arg(yomi.path, yomi.notText ? Msg::tr("not a text file") : ToolIo::readFailure(yomi.failure))
                            << Qt::endl;
    return source;
}
} // namespace

namespace {
// "WORD (why); …" for the words of a line whose reading is uncertain.
QString doubtsText(const std::vector<KanaReading::Doubt>& doubts)
{
    QStringList out;
    for (const KanaReading::Doubt& d : doubts) {
        QString why;
        switch (d.kind) {
        case KanaReading::Doubt::Kind::Guessed:
            why = Msg::tr("not in the dictionaries");
            break;
        case KanaReading::Doubt::Kind::SingleKanji:
            why = Msg::tr("read kanji by kanji");
            break;
        case KanaReading::Doubt::Kind::Number:
            why = Msg::tr("reads more than one way");
            break;
        case KanaReading::Doubt::Kind::NumberInName:
            why = Msg::tr("a number inside a name");
            break;
        case KanaReading::Doubt::Kind::TwoWays:
            why = Msg::tr("%1 reads more than one way in names").arg(d.word.back());
            break;
        case KanaReading::Doubt::Kind::PersonOrPlace:
            why = Msg::tr("方: カタ for a person or ホウ for a direction");
            break;
        case KanaReading::Doubt::Kind::Repeated:
            why = Msg::tr("々 read as the kanji before it");
            break;
        case KanaReading::Doubt::Kind::Unread:
            why = Msg::tr("not read at all");
            break;
        case KanaReading::Doubt::Kind::OtherReading:
            why = Msg::tr("reads %1 too").arg(KanaReading::markLongVowels(d.other, KanaReading::LongVowels::EOnly));
            break;
        }
        const QString item = QStringLiteral("%1 (%2)").arg(d.word, why);
        if (!out.contains(item))
            out << item;
    }
    return out.join(QStringLiteral("; "));
}
} // namespace

int runReading(const QStringList& args)
{
    QStringList rest = args;
    const bool check = rest.removeAll(QStringLiteral("--check")) > 0;
    if (rest.size() != 1)
        return fail(Msg::tr("reading needs FILE (a broadcast script) or - (lines from standard input)"), ToolIo::kUsage);
    TextSource texts;
    if (rest[0] == u"-") {
        auto lines = std::make_shared<StandardInputLines>();
        texts.next = [lines, &texts] { return lines->next(&texts.failed); };
    } else {
        auto script = scriptTexts(rest[0]);
        if (!script)
            return ToolIo::kFailed;
        texts = std::move(*script);
    }
    const auto reader = KanaReader::open(KanaReader::defaultDictionaryDir());
    if (!reader)
        return fail(Msg::tr("the UTF-8 IPA dictionary for MeCab is not installed"));
    if (!reader->hasUserDictionary())
        QTextStream(stderr) << Msg::tr(
            "note: the bus dictionary was not found; reading with the IPA dictionary alone")
                            << Qt::endl;
    QTextStream out(stdout);
    int lines = 0, uncertain = 0;
    for (int i = 1; const auto text = texts.next(); ++i) {
        std::vector<KanaReading::Doubt> doubts;
        out << i << '\t' << reader->reading(*text, *UserReadings::current(), check ? &doubts : nullptr);
        ++lines;
        if (!doubts.empty()) {
            ++uncertain;
            out << "\t? " << doubtsText(doubts);
        }
        out << Qt::endl; // answered before the next line arrives
    }
    out.flush();
    if (check)
        QTextStream(stderr) << Msg::tr("%1 of %2 lines marked \"?\": their readings are uncertain; "
                                       "give the words named readings in yomi.csv")
                                   .arg(uncertain)
                                   .arg(lines)
                            << Qt::endl;
    return texts.failed ? ToolIo::kFailed : ToolIo::kOk;
}
