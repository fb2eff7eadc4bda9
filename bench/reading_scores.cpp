// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How well the announcements are read, on tables of real stop names with the
// readings their operators give them (bench/readings/*/*.csv, "name,reading")
// and on tables of whole lines ("text,reading" in the spoken form): the lines
// read as the table reads them, and how well --check tells the doubtful ones.
//
//   reading_scores [--dictionary DIR] [--no-bus-dictionary] [--lines | --misses [--tokens]] TABLE...
//
// A name is read as the line "次は、NAMEです。"; its table reading is put in the
// form the voice says (long vowels as ー), as a user's reading would be.
#include "platform/reading/KanaReading.h"
#include "platform/reading/Pronunciation.h"
#include "platform/reading/UserReadings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {
struct Score {
    int lines = 0, right = 0, wrongMarked = 0, rightMarked = 0, skipped = 0;
    void add(const Score& o)
    {
        lines += o.lines;
        right += o.right;
        wrongMarked += o.wrongMarked;
        rightMarked += o.rightMarked;
        skipped += o.skipped;
    }
};

// Kana the voice says alike, so that a table's spelling does not count as a miss.
QString sayable(QString s)
{
    s.replace(u'ヅ', u'ズ').replace(u'ヂ', u'ジ').replace(u'ヲ', u'オ');
    // A pause between the parts of a name is no other reading, nor is a long
    // e spelt エイ.
    // Nor is a long vowel spelt out (ホリノウチ, ホリノーチ).
    s.remove(u'、');
    return KanaReading::markLongVowels(s, KanaReading::LongVowels::All);
}

QString doubtText(const std::vector<KanaReading::Doubt>& doubts)
{
    QStringList out;
    for (const auto& d : doubts)
        out << QStringLiteral("%1(%2)").arg(d.word).arg(int(d.kind));
    return out.join(u' ');
}

double percent(int part, int whole)
{
    return whole > 0 ? 100.0 * part / whole : 0.0;
}

void print(QTextStream& out, const QString& name, const Score& s)
{
    const int wrong = s.lines - s.right;
    out << QStringLiteral("%1\t%2/%3 right (%4%)\t--check marks %5/%6 wrong (%7%), %8/%9 right (%10%)")
               .arg(name)
               .arg(s.right)
               .arg(s.lines)
               .arg(percent(s.right, s.lines), 0, 'f', 1)
               .arg(s.wrongMarked)
               .arg(wrong)
               .arg(percent(s.wrongMarked, wrong), 0, 'f', 1)
               .arg(s.rightMarked)
               .arg(s.right)
               .arg(percent(s.rightMarked, s.right), 0, 'f', 1);
    if (s.skipped)
        out << QStringLiteral("\t(%1 rows without a kana reading left out)").arg(s.skipped);
    out << '\n';
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString dictionary = KanaReader::defaultDictionaryDir();
    QString userDictionary = KanaReader::defaultUserDictionary();
    if (userDictionary.isEmpty())
        userDictionary = QStringLiteral(FD40_BUS_DICTIONARY); // the build's
    bool lines = false, misses = false, tokens = false;
    QStringList tables;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--dictionary" && i + 1 < args.size())
            dictionary = args[++i];
        else if (args[i] == u"--no-bus-dictionary")
            userDictionary.clear();
        else if (args[i] == u"--lines")
            lines = true;
        else if (args[i] == u"--misses")
            misses = true;
        else if (args[i] == u"--tokens")
            tokens = true;
        else
            tables << args[i];
    }
    const auto reader = KanaReader::open(dictionary, userDictionary);
    if (!reader) {
        std::fprintf(stderr, "reading_scores: no dictionary at %s\n", qPrintable(dictionary));
        return 1;
    }
    QTextStream out(stdout);
    const UserReadings none;
    Score total;
    for (const QString& path : tables) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "reading_scores: cannot read %s\n", qPrintable(path));
            return 1;
        }
        // A table of names has readings in kana as spelt; one of lines, the
        // spoken form of the whole line.
        const bool ofLines = QFileInfo(path).fileName().startsWith(u"lines-");
        Score score;
        for (const QString& row : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (row.trimmed().isEmpty() || row.startsWith(u'#'))
                continue;
            const qsizetype comma = row.lastIndexOf(u',');
            const QString written = row.left(comma).trimmed(), reading = row.mid(comma + 1).trimmed();
            QString text, want;
            if (ofLines) {
                text = written;
                want = reading;
            } else {
                const QString spoken = KanaReading::spokenForm(reading, written);
                if (spoken.isEmpty()) {
                    ++score.skipped;
                    continue;
                }
                text = QStringLiteral("次は、%1です。").arg(written);
                want = QStringLiteral("ツギワ、%1デス。").arg(spoken);
            }
            std::vector<KanaReading::Doubt> doubts;
            const QString got = reader->reading(text, none, &doubts);
            const bool right = sayable(got) == sayable(want);
            ++score.lines;
            score.right += right;
            (right ? score.rightMarked : score.wrongMarked) += !doubts.empty();
            if (lines || (misses && !right))
                out << (right ? "ok  " : "MISS") << (doubts.empty() ? "  " : " ?") << '\t' << written << '\t'
                    << got << '\t' << want << '\t' << doubtText(doubts) << '\n';
            if (tokens && (lines || (misses && !right)))
                for (const auto& t : reader->analyse(text.normalized(QString::NormalizationForm_KC)))
                    out << "\t\t" << t.surface << ' ' << t.pos << ',' << t.pos1 << ',' << t.pos2 << ' ' << t.pronunciation
                        << (t.guessed ? " (unknown)" : "") << '\n';
        }
        print(out, QFileInfo(path).dir().dirName() + u'/' + QFileInfo(path).completeBaseName(), score);
        total.add(score);
    }
    if (tables.size() > 1)
        print(out, QStringLiteral("all"), total);
    return 0;
}
