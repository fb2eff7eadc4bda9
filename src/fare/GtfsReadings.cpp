// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsReadings.h"

#include "platform/base/Cp932.h"
#include "platform/reading/Pronunciation.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>

namespace GtfsReadings {

namespace {
// Collects the kana readings that a feed's translations.txt gives for a list of names, and merges
// such readings into the bytes of a yomi.csv. read() takes the file row by row through a callback,
// gathers the readings per name, and then puts each name it met under exactly one heading of the
// result; only names read one way land in the map meant for merge(). Both functions compare names
// in the same normalized form, so the keys of one match the entries of the other. merge() touches
// no file: it returns the new bytes and counts of what changed.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsReadings)
};

// NFKC makes full-width and half-width spellings one key, so "ＡＢＣ" matches "ABC" and "ｶﾅ" matches
// "カナ".
QString normal(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).trimmed();
}

// The readings of one name, in the order met, and what was not kana.
struct Seen {
    QStringList readings;
    // The first text that gave no spoken form; it is reported only when no other row gave the name
    // a reading.
    QString notKana;
};
} // namespace

Found read(const GtfsFeed& feed, const QStringList& names)
{
    Found found;
    QSet<QString> wanted;
    for (const QString& n : names)
        if (!normal(n).isEmpty())
            wanted.insert(normal(n));
    if (wanted.isEmpty())
        return found;

    // The names of the records the GTFS form may point at.
    auto fieldsById = [](const CsvTable& t, const char* id) {
        QHash<QString, int> rows;
        const int c = t.column(QString::fromLatin1(id));
        // insert() replaces an earlier entry, so of several records with one id the last row
        // counts.
        for (size_t i = 0; i < t.rows().size(); ++i)
            rows.insert(t.field(t.rows()[i], c), int(i));
        return rows;
    };
    const QHash<QString, int> stopRow = fieldsById(feed.stops, "stop_id");
    const QHash<QString, int> routeRow = fieldsById(feed.routes, "route_id");
    auto recordName = [&](const QString& table, const QString& field, const QString& id) -> QString {
        // For a table other than stops and routes t is null, and the test below returns before the
        // rows picked here are used.
        const CsvTable* t = table == u"stops" ? &feed.stops : table == u"routes" ? &feed.routes : nullptr;
        const QHash<QString, int>& rows = table == u"stops" ? stopRow : routeRow;
        if (!t || !rows.contains(id))
            return {};
        return t->field(t->rows()[size_t(rows.value(id))], t->column(field));
    };

    QMap<QString, Seen> seen;
    const QString path = QDir(feed.dir).filePath(QStringLiteral("translations.txt"));
    int wrongWidth = 0, unknownRecord = 0;
    int cName = -1, cLanguage = -1, cTranslation = -1, cTable = -1, cField = -1, cRecord = -1;
    bool gtfsJp = false;
    FeedFileReading how;
    how.row = [&](const CsvTable& header, CsvTable::Row&& row) {
        // The columns are looked up at the first row, when the header is known; a trans_id column
        // decides for the GTFS-JP form.
        if (cTranslation < 0) {
            gtfsJp = header.column(QStringLiteral("trans_id")) >= 0;
            cName = header.column(gtfsJp ? QStringLiteral("trans_id") : QStringLiteral("field_value"));
            cLanguage = header.column(gtfsJp ? QStringLiteral("lang") : QStringLiteral("language"));
            cTranslation = header.column(QStringLiteral("translation"));
            cTable = header.column(QStringLiteral("table_name"));
            cField = header.column(QStringLiteral("field_name"));
            cRecord = header.column(QStringLiteral("record_id"));
        }
        if (cLanguage < 0 || cTranslation < 0)
            return;
        if (row.width != header.header().size()) {
            // Five rows are reported one by one and the rest as a sum: 8 bad rows give five
            // findings and, after the reading, one that says 3 more.
            if (++wrongWidth <= 5)
                found.findings.push_back({path, row.line,
                    Msg::tr("the row has %1 fields, the header %2; it is left out").arg(row.width).arg(header.header().size()), false});
            return;
        }
        if (header.field(row, cLanguage).compare(u"ja-Hrkt", Qt::CaseInsensitive) != 0)
            return;
        QString name = header.field(row, cName);
        // A row without field_value names its record instead, so the name has to be fetched from
        // the feed's own table before it can be compared.
        if (name.isEmpty() && !gtfsJp && cRecord >= 0) {
            // The GTFS file names the record's field; some feeds write "stops.txt".
            QString table = header.field(row, cTable);
            if (table.endsWith(u".txt"))
                table.chop(4);
            name = recordName(table, header.field(row, cField), header.field(row, cRecord));
            if (name.isEmpty() && (table == u"stops" || table == u"routes"))
                ++unknownRecord;
        }
        name = normal(name);
        if (!wanted.contains(name))
            return;
        const QString raw = header.field(row, cTranslation);
        // Readings are compared in their spoken form, so two rows spelt differently but spoken
        // alike do not make a name read two ways.
        const QString spoken = KanaReading::spokenForm(raw, name);
        Seen& s = seen[name];
        if (spoken.isEmpty()) {
            if (s.notKana.isEmpty())
                s.notKana = raw;
        } else if (!s.readings.contains(spoken)) {
            s.readings << spoken;
        }
    };
    how.report = [&](int line, const QString& text, bool fatal) { found.findings.push_back({path, line, text, fatal}); };
    CsvTable header;
    if (readFeedFile(path, how, &header) != FeedFileResult::Read)
        return found;
    // Checked on the header after the reading, so that a file without a single row is reported
    // too.
    if (header.column(QStringLiteral("trans_id")) < 0 && header.column(QStringLiteral("language")) < 0)
        found.findings.push_back({path, header.headerLine(),
            Msg::tr("the header has neither trans_id,lang,translation nor table_name,field_name,language,translation: no readings taken"), false});
    if (wrongWidth > 5)
        found.findings.push_back({path, 0, Msg::tr("%1 more rows have a different number of fields than the header").arg(wrongWidth - 5), false});
    if (unknownRecord)
        found.findings.push_back({path, 0, Msg::tr("%1 ja-Hrkt rows name a stop or route that the feed does not have").arg(unknownRecord), false});

    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const QString& name = it.key();
        const Seen& s = it.value();
        // The order matters: a name with several readings or none is reported as that even if it
        // holds a comma. Normalizing has turned a full-width ， or ＃ into the ASCII sign, so such
        // names count as having no entry as well.
        if (s.readings.size() > 1)
            found.twoWays << QStringLiteral("%1 (%2)").arg(name, s.readings.join(QStringLiteral(", ")));
        else if (s.readings.isEmpty())
            found.notKana << QStringLiteral("%1 (%2)").arg(name, s.notKana);
        else if (name.contains(u',') || name.contains(u'#'))
            found.noEntry << name;
        else
            found.readings.insert(name, s.readings.front());
    }
    return found;
}

namespace {
// The name of a yomi.csv line's entry, "" when the line is none, and whether
// the import marked it.
QString entryName(QStringView line, bool* marked)
{
    // The mark must be all that follows the first #: "新町,シンマチ # gtfs" is marked, "新町,シンマチ # x #
    // gtfs" is not and so belongs to the user.
    const qsizetype hash = line.indexOf(u'#');
    *marked = hash >= 0 && line.mid(hash).trimmed() == QStringView(kMark);
    const QStringView entry = hash >= 0 ? line.left(hash) : line;
    const qsizetype comma = entry.indexOf(u',');
    if (comma <= 0 || entry.mid(comma + 1).trimmed().isEmpty())
        return {};
    return normal(entry.left(comma).toString());
}
} // namespace

Merged merge(const QByteArray& existing, const QMap<QString, QString>& readings, const QStringList& lookedUp)
{
    Merged merged;
    const bool bom = existing.startsWith("\xEF\xBB\xBF");
    QString text = fromCp932File(existing);
    // One CR LF anywhere makes every line of the result end so; a new file gets CR LF too.
    const bool crlf = existing.isEmpty() || existing.contains("\r\n");
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = text.split(u'\n');
    // Empty input splits into one empty string, so this also leaves no lines at all, which is what
    // brings in the heading below.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);

    QSet<QString> covered;
    for (const QString& n : lookedUp)
        covered.insert(normal(n));
    QSet<QString> users;
    // A pass of its own before anything is written, so that a user's entry wins even when it
    // stands below a marked line of the same name.
    for (const QString& l : lines) {
        bool marked = false;
        if (const QString name = entryName(l, &marked); !name.isEmpty() && !marked)
            users.insert(name);
    }
    auto entry = [](const QString& name, const QString& reading) {
        return QStringLiteral("%1,%2 %3").arg(name, reading, QStringView(kMark));
    };

    QStringList out;
    if (lines.isEmpty())
        out << QStringLiteral("# 読み: 表記,読み。「%1」の行は faretool import-gtfs がフィードから書き、次の取り込みで書き直します。"
                              "自分の読みにするには印を消してください。")
                   .arg(QStringView(kMark));
    // Names that already have a marked line in the output; it keeps a name from being written
    // twice.
    QSet<QString> written;
    for (const QString& l : lines) {
        bool marked = false;
        const QString name = entryName(l, &marked);
        if (!marked || !covered.contains(name) || name.isEmpty()) {
            out << l;
            // A kept line of a name not looked up still counts as written, or the last loop would
            // append a second entry for it.
            if (marked && !name.isEmpty())
                written.insert(name);
            continue;
        }
        // An entry of ours for a name looked up again.
        if (readings.contains(name) && !users.contains(name) && !written.contains(name)) {
            const QString line = entry(name, readings.value(name));
            // Counts only a line whose text changes; one that comes out the same is rewritten in
            // place without being counted.
            merged.updated += line != l;
            out << line;
            written.insert(name);
        } else {
            // Dropped because the feed gives no single reading now, the user has an own entry, or
            // an earlier marked line already holds the name.
            ++merged.removed;
        }
    }
    // The keys are compared as they are, so they must be normalized already, as read() leaves
    // them. New entries follow in the map's key order.
    for (auto it = readings.cbegin(); it != readings.cend(); ++it) {
        if (users.contains(it.key())) {
            ++merged.userOwned;
        } else if (!written.contains(it.key())) {
            out << entry(it.key(), it.value());
            ++merged.added;
        }
    }
    const QString all = out.join(eol) + eol;
    // Shift_JIS as the broadcast scripts are, unless the file was UTF-8 or
    // holds a name Shift_JIS cannot.
    const bool utf8 = bom || !isCp932Representable(all);
    merged.reencoded = utf8 && !bom && !existing.isEmpty();
    // The BOM written here is what the test at the top finds at the next merge, so a file once in
    // UTF-8 stays in UTF-8.
    merged.bytes = encodeText(all, utf8 ? TextEncoding::Utf8WithBom : TextEncoding::Cp932);
    return merged;
}

} // namespace GtfsReadings
