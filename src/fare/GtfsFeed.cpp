// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsFeed.h"

#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>

#include <unistd.h>

namespace {
// Gives the free functions and helper classes here a tr() whose translation context is GtfsFeed.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsFeed)
};

// A defect that repeats is shown at its first few places, then counted.
constexpr int kShownPerDefect = 5;
// What is read at a time, in bytes: the memory of a file of any size.
constexpr qint64 kPieceBytes = 4 << 20;

// Whether a defect of the file stops the import: the files of trips and
// stops always; fare rules and prices when they are there; the Fares v2
// files when there are no fare rules; the agency names never.
enum class Need { Required, Fares, FaresV2, Names };

// How one file is to be read. An initializer_list does not own its elements, so a FeedFile is
// built within the call to readFile that uses it and is not stored.
struct FeedFile {
    const char* name;
    Need need;
    std::initializer_list<const char*> columns; // required
    // Asked of the reader like the required ones, but their absence from the header is no defect.
    std::initializer_list<const char*> read;    // kept besides them
};

// Why a text could not be read, in words.
QString whyNotText(DecodedText::Problem problem)
{
    switch (problem) {
    case DecodedText::Problem::Binary:
        return Msg::tr("binary data, not text (it holds control characters such as NUL); the file is refused");
    case DecodedText::Problem::Utf16:
        return Msg::tr("the text is UTF-16; save it in UTF-8 or Shift_JIS (code page 932)");
    default:
        break;
    }
    return Msg::tr("the text is neither UTF-8 nor Shift_JIS (code page 932); the file is refused");
}

// Why a file could not be opened, in words.
QString whyUnreadable(const FileAccess::OpenResult& opened)
{
    QString why;
    switch (opened.error) {
    case FileAccess::ReadError::IsFolder:
        why = Msg::tr("a folder, not a file");
        break;
    case FileAccess::ReadError::NotRegular:
        why = Msg::tr("not an ordinary file (a device, FIFO or socket)");
        break;
    case FileAccess::ReadError::Permission:
        why = Msg::tr("permission denied");
        break;
    default:
        why = Msg::tr("the system failed the read");
        break;
    }
    // The system's own words are added unless the reason already holds them, so "permission
    // denied" is not followed by "(Permission denied)".
    if (!opened.detail.isEmpty() && !why.contains(opened.detail, Qt::CaseInsensitive))
        why += QStringLiteral(" (%1)").arg(opened.detail);
    return why;
}

// Reports each kind of defect at its first few places, then how many more.
class Defects {
public:
    // Writes into the caller's list, the same one that readFile appends to directly, so both kinds
    // of finding stand in the order in which they were made.
    explicit Defects(std::vector<FeedFinding>& out) : out_(out) {}
    void add(const QString& path, int line, const QString& kind, const QString& text, bool fatal = false)
    {
        // Counting goes by path and kind, so kind must not contain the id or value at fault; that
        // belongs in text. With an id in it each row would be a kind of its own and the limit
        // would not hold. Of 8 rows with an unknown trip_id, 5 are listed and finish adds "3 more
        // rows".
        if (++counts_[{path, kind}] <= kShownPerDefect)
            out_.push_back({path, line, text, fatal});
    }
    void finish()
    {
        for (const auto& [key, count] : counts_)
            if (count > kShownPerDefect)
                out_.push_back({key.first, 0, Msg::tr("%1 more rows: %2").arg(count - kShownPerDefect).arg(key.second), false});
        // Without this a second finish would report the same remainders again.
        counts_.clear();
    }

private:
    std::vector<FeedFinding>& out_;
    std::map<std::pair<QString, QString>, int> counts_;
};

// Reads and checks the files of a feed one after the other.
class FeedReader {
public:
    // feed and progress are held by reference and must outlive the reader. defects_ refers to
    // feed.findings, so whatever it adds is at once part of the feed.
    FeedReader(GtfsFeed& feed, const GtfsFeed::Progress& progress, const QString& onlyRoute)
        : feed_(feed)
        , progress_(progress)
        , onlyRoute_(onlyRoute)
        , defects_(feed.findings)
    {
    }
    void readAll();

private:
    using Sink = std::function<void(const CsvTable& table, CsvTable::Row&& row)>;
    // Streams the file's rows of the right width to sink; false when the
    // file is absent or cannot be used (the finding made).
    bool readFile(const FeedFile& file, CsvTable* table, const Sink& sink = {});
    QString path(const char* name) const { return QDir(feed_.dir).filePath(QString::fromLatin1(name)); }
    int intern(const QString& text);
    void readStopTimes(const CsvTable& table, CsvTable::Row&& row);
    void checkRepeatedSequences();
    void readFareRule(const CsvTable& table, CsvTable::Row&& row);
    void checkStops();
    void checkZones();

    GtfsFeed& feed_;
    const GtfsFeed::Progress& progress_;
    const QString onlyRoute_;
    Defects defects_;
    // Whether a defect in the file being read is fatal. readAll sets it before the call to
    // readFile, which copies it.
    bool needed_ = true;
    // routeLines_ and tripLines_ map an id to the line that first defines it; stopIndex_ maps a
    // stop_id to its place in feed_.stopIds.
    QHash<QString, int> routeLines_, tripLines_, stopIndex_;
    QHash<QString, QString> routeOfTrip_;
    // zoneIds_ are the zones that stops have, namedZones_ those that fare rules mention. Each is
    // checked against the other, in readFareRule and in checkZones.
    QSet<QString> zoneIds_, fareIds_, namedZones_;
    QHash<QString, int> textIndex_;
    // The highest stop_sequence of each trip so far, and the trips whose rows
    // came out of that order, which are looked at again for repeats.
    QHash<QString, int> highestSequence_;
    // Being listed here is a suspicion, not yet a defect: checkRepeatedSequences decides.
    QSet<QString> unordered_;
    // Looked up at the first row.
    int stopTimeColumns_[4] = {-1, -1, -1, -1};
    int fareRuleColumns_[5] = {-1, -1, -1, -1, -1};
    // Kept as members so that the per-row functions do not build the path again for each row.
    QString stopTimesPath_, fareRulesPath_;
};

// Stores each distinct text once and gives its index, which keeps a fare rule down to five ints. 0
// stands for the empty text, so feed_.texts must already have an entry at 0; otherwise the first
// new text would get that index too.
int FeedReader::intern(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const auto it = textIndex_.constFind(text);
    if (it != textIndex_.cend())
        return *it;
    feed_.texts << text;
    return *textIndex_.insert(text, static_cast<int>(feed_.texts.size() - 1));
}

bool FeedReader::readFile(const FeedFile& file, CsvTable* table, const Sink& sink)
{
    const QString filePath = path(file.name);
    const bool needed = needed_;
    // Goes to the findings directly and not through Defects, which is why rows of the wrong width
    // are counted separately in wrong.
    auto fatal = [&](int line, const QString& text) { feed_.findings.push_back({filePath, line, text, needed}); };

    FeedFileReading how;
    for (const auto* list : {&file.columns, &file.read})
        for (const char* c : *list)
            how.columns << QString::fromLatin1(c);
    std::vector<CsvTable::Row> rows;
    bool headerChecked = false, columnsOk = true;
    int wrong = 0;
    // Runs at the first row, before any row reaches the sink, so that a sink can count on the
    // required columns. A file with a header and no rows is checked after the reading instead.
    auto checkHeader = [&](const CsvTable& header) {
        headerChecked = true;
        for (const char* column : file.columns)
            if (header.column(QString::fromLatin1(column)) < 0) {
                fatal(header.headerLine(), Msg::tr("the header has no column %1").arg(QString::fromLatin1(column)));
                columnsOk = false;
            }
    };
    how.opened = [&] {
        if (progress_)
            progress_(Msg::tr("reading %1").arg(QString::fromLatin1(file.name)));
    };
    how.report = [&](int line, const QString& text, bool isFatal) { feed_.findings.push_back({filePath, line, text, isFatal && needed}); };
    how.row = [&](const CsvTable& header, CsvTable::Row&& row) {
        if (!headerChecked)
            checkHeader(header);
        // Too many or too few fields would put values under the wrong columns. The first five such
        // rows are reported one by one, the rest as a number after the reading.
        if (row.width != header.header().size()) {
            if (++wrong <= kShownPerDefect)
                fatal(row.line, Msg::tr("the row has %1 fields, the header %2").arg(row.width).arg(header.header().size()));
            return;
        }
        // Reading goes on after a defect to find further bad rows, but the sink gets nothing more.
        // Rows it was given before the defect are not taken back, so a caller with a sink must
        // discard them when readFile returns false.
        if (!columnsOk || wrong > 0)
            return;
        if (sink)
            sink(header, std::move(row));
        else
            rows.push_back(std::move(row));
    };
    CsvTable header;
    switch (readFeedFile(filePath, how, &header)) {
    case FeedFileResult::Missing:
        // Absence is a finding just for the required files; for the others the caller sees only
        // the false.
        if (file.need == Need::Required)
            fatal(0, Msg::tr("the feed has no such file; it is required"));
        return false;
    case FeedFileResult::Failed:
        // The reason is already among the findings, through how.report.
        return false;
    case FeedFileResult::Read:
        break;
    }
    if (!headerChecked)
        checkHeader(header);
    if (wrong > kShownPerDefect)
        fatal(0, Msg::tr("%1 more rows have a different number of fields than the header").arg(wrong - kShownPerDefect));
    const bool ok = columnsOk && wrong == 0;
    // A file with a defect leaves an empty table, so later steps meet no rows and an empty header
    // instead of half a file. The two large files pass no table, since their rows went to the
    // sink.
    if (table) {
        *table = ok ? std::move(header) : CsvTable();
        if (ok)
            table->setRows(std::move(rows));
    }
    return ok;
}

// The order matters: each check compares with ids gathered earlier. Routes come before trips,
// trips and stops before stop_times.txt, fare_attributes.txt and stops before fare_rules.txt. The
// Fares v2 files come last, because whether their defects are fatal depends on the fare rules
// found.
void FeedReader::readAll()
{
    auto ids = [&](const CsvTable& t, const char* name, const char* column, QHash<QString, int>& lines) {
        const int c = t.column(QString::fromLatin1(column));
        for (const CsvTable::Row& r : t.rows()) {
            const QString id = t.field(r, c);
            const auto it = lines.constFind(id);
            if (it == lines.cend())
                lines.insert(id, r.line);
            else
                defects_.add(path(name), r.line, Msg::tr("%1 defined again").arg(QString::fromLatin1(column)),
                             Msg::tr("%1 %2 is defined again (first at line %3)").arg(QString::fromLatin1(column), id).arg(*it));
        }
    };
    // Reports ids of one table that another does not define. Blank ids are passed over.
    auto defined = [&](const CsvTable& t, const char* name, const char* column, const QHash<QString, int>& known, const char* where) {
        const int c = t.column(QString::fromLatin1(column));
        for (const CsvTable::Row& r : t.rows())
            if (const QString id = t.field(r, c); !id.isEmpty() && !known.contains(id))
                defects_.add(path(name), r.line, Msg::tr("%1 not in %2").arg(QString::fromLatin1(column), QString::fromLatin1(where)),
                             Msg::tr("%1 %2 is not in %3").arg(QString::fromLatin1(column), id, QString::fromLatin1(where)));
    };

    stopTimesPath_ = path("stop_times.txt");
    fareRulesPath_ = path("fare_rules.txt");
    // No defect of the agency names may stop the import, so the flag is down for this one file and
    // raised again for the next.
    needed_ = false;
    readFile({"agency.txt", Need::Names, {"agency_name"}, {"agency_id"}}, &feed_.agency);
    needed_ = true;
    readFile({"routes.txt", Need::Required, {"route_id"}, {"agency_id", "route_short_name", "route_long_name", "network_id"}}, &feed_.routes);
    ids(feed_.routes, "routes.txt", "route_id", routeLines_);
    readFile({"trips.txt", Need::Required, {"route_id", "trip_id"}, {"direction_id"}}, &feed_.trips);
    ids(feed_.trips, "trips.txt", "trip_id", tripLines_);
    defined(feed_.trips, "trips.txt", "route_id", routeLines_, "routes.txt");
    const int tRoute = feed_.trips.column("route_id"), tTrip = feed_.trips.column("trip_id");
    // Must be filled before stop_times.txt is read: readStopTimes finds the route of each call
    // here, both for its check and for the onlyRoute filter.
    for (const CsvTable::Row& r : feed_.trips.rows())
        routeOfTrip_.insert(feed_.trips.field(r, tTrip), feed_.trips.field(r, tRoute));
    readFile({"stops.txt", Need::Required, {"stop_id"}, {"stop_name", "zone_id", "parent_station"}}, &feed_.stops);
    QHash<QString, int> stopLines;
    ids(feed_.stops, "stops.txt", "stop_id", stopLines);
    // Builds stopIndex_ and zoneIds_, which the readers of stop_times.txt and fare_rules.txt look
    // things up in.
    checkStops();
    readFile({"fare_attributes.txt", Need::Fares, {"fare_id", "price"}, {}}, &feed_.fareAttributes);
    for (const CsvTable::Row& r : feed_.fareAttributes.rows())
        fareIds_.insert(feed_.fareAttributes.field(r, feed_.fareAttributes.column("fare_id")));

    // The two large files, kept compact.
    if (readFile({"stop_times.txt", Need::Required, {"trip_id", "stop_id", "stop_sequence"}, {"pickup_type"}}, nullptr,
                 [this](const CsvTable& t, CsvTable::Row&& r) { readStopTimes(t, std::move(r)); }))
        checkRepeatedSequences();
    feed_.hasFareRulesFile = readFile({"fare_rules.txt", Need::Fares, {"fare_id"}, {"route_id", "origin_id", "destination_id", "contains_id"}},
                                      nullptr, [this](const CsvTable& t, CsvTable::Row&& r) { readFareRule(t, std::move(r)); });
    // A defect halfway through the file comes after some rules were already stored. They are
    // dropped so that no partial set of fares is used, and the Fares v2 files count as needed
    // again.
    if (!feed_.hasFareRulesFile) {
        feed_.fareRules.clear();
        feed_.hasFareRules = false;
    }

    // Fares v2 matter only without fare rules.
    needed_ = !feed_.hasFareRules;
    readFile({"fare_leg_rules.txt", Need::FaresV2, {"fare_product_id"},
              {"network_id", "from_area_id", "to_area_id", "from_timeframe_group_id", "to_timeframe_group_id", "rule_priority"}},
             &feed_.fareLegRules);
    readFile({"fare_products.txt", Need::FaresV2, {"fare_product_id", "amount"}, {"rider_category_id"}}, &feed_.fareProducts);
    readFile({"stop_areas.txt", Need::FaresV2, {"area_id", "stop_id"}, {}}, &feed_.stopAreas);
    readFile({"route_networks.txt", Need::FaresV2, {"network_id", "route_id"}, {}}, &feed_.routeNetworks);
    readFile({"rider_categories.txt", Need::FaresV2, {"rider_category_id"}, {"is_default_fare_category"}}, &feed_.riderCategories);

    if (feed_.usable()) {
        // An empty header means that no table was read. This is told once for the file;
        // readFareRule leaves out its check of each fare_id in that case.
        if (feed_.hasFareRules && feed_.fareAttributes.header().isEmpty())
            feed_.findings.push_back({path("fare_attributes.txt"), 0,
                                      Msg::tr("the feed has no such file, so the fares of fare_rules.txt have no price"), false});
        checkZones();
    }
    // Comes last so that the counts include what checkZones adds. These findings are not fatal and
    // do not change usable().
    defects_.finish();
}

void FeedReader::checkStops()
{
    const CsvTable& st = feed_.stops;
    const int sId = st.column("stop_id"), sZone = st.column("zone_id"), sParent = st.column("parent_station");
    for (const CsvTable::Row& r : st.rows()) {
        const QString id = st.field(r, sId);
        // One entry per row, repeated ids included, so an index into stopIds is also a row number
        // of stops.txt. The walk below depends on that. readStopTimes later appends unknown stops,
        // which have no row.
        feed_.stopIds.push_back(id);
        // The first definition of a repeated stop_id keeps the index.
        if (!stopIndex_.contains(id))
            stopIndex_.insert(id, static_cast<int>(feed_.stopIds.size() - 1));
        if (const QString z = st.field(r, sZone); !z.isEmpty())
            zoneIds_.insert(z);
    }
    // A second pass, because a station may stand further down the file than its stops.
    for (const CsvTable::Row& r : st.rows())
        if (const QString parent = st.field(r, sParent); !parent.isEmpty() && !stopIndex_.contains(parent))
            defects_.add(path("stops.txt"), r.line, Msg::tr("parent_station not in stops.txt"),
                         Msg::tr("parent_station %1 of stop %2 is not in stops.txt").arg(parent, st.field(r, sId)));
    // Each stop is walked once: 1 on the walk under way, 2 done.
    std::vector<char> state(feed_.stopIds.size(), 0);
    for (size_t start = 0; start < st.rows().size(); ++start) {
        std::vector<int> walk;
        int at = stopIndex_.value(feed_.stopIds[start], -1);
        // Climbs from parent to parent until there is none (-1) or until it meets a stop already
        // seen, so a cycle cannot keep it running.
        while (at >= 0 && state[static_cast<size_t>(at)] == 0) {
            state[static_cast<size_t>(at)] = 1;
            walk.push_back(at);
            at = stopIndex_.value(st.field(st.rows()[static_cast<size_t>(at)], sParent), -1);
        }
        // State 1 means that this very walk came back to one of its own stops; state 2 would be an
        // earlier walk, whose cycle is already reported. For S with parent A, A with parent B and
        // B with parent A, the walk is S, A, B and the cycle shown is A → B → A, without S.
        if (at >= 0 && state[static_cast<size_t>(at)] == 1) {
            QStringList cycle;
            for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it)
                cycle << feed_.stopIds[static_cast<size_t>(*it)];
            cycle << feed_.stopIds[static_cast<size_t>(at)];
            defects_.add(path("stops.txt"), st.rows()[static_cast<size_t>(at)].line, Msg::tr("parent stations in a cycle"),
                         Msg::tr("the parent stations of stop %1 lead back to it: %2")
                             .arg(feed_.stopIds[static_cast<size_t>(at)], cycle.join(QStringLiteral(" → "))));
        }
        // Marking the whole walk as done reports a cycle once, whichever of its stops is tried
        // next, and keeps the work proportional to the number of stops.
        for (const int w : walk)
            state[static_cast<size_t>(w)] = 2;
    }
}

// Called once per row. It checks the row against the trips and stops and then stores the call in
// file order, without sorting by stop_sequence.
void FeedReader::readStopTimes(const CsvTable& t, CsvTable::Row&& r)
{
    if (stopTimeColumns_[0] < 0)
        for (int i = 0; i < 4; ++i)
            stopTimeColumns_[i] = t.column(QString::fromLatin1(std::array{"trip_id", "stop_id", "stop_sequence", "pickup_type"}[i]));
    const QString trip = t.field(r, stopTimeColumns_[0]);
    const QString stop = t.field(r, stopTimeColumns_[1]);
    const QString sequenceText = t.field(r, stopTimeColumns_[2]);
    const QString& filePath = stopTimesPath_;
    const auto route = routeOfTrip_.constFind(trip);
    if (route == routeOfTrip_.cend())
        defects_.add(filePath, r.line, Msg::tr("trip_id not in trips.txt"), Msg::tr("trip_id %1 is not in trips.txt").arg(trip));
    auto index = stopIndex_.constFind(stop);
    // An unknown stop is reported and then given an index of its own, so that its call can still
    // be stored. Further calls at it find that index but are reported as well, since index is
    // found in stopIndex_ from then on only as a place, not as a row of stops.txt.
    if (index == stopIndex_.cend()) {
        defects_.add(filePath, r.line, Msg::tr("stop_id not in stops.txt"), Msg::tr("stop_id %1 is not in stops.txt").arg(stop));
        feed_.stopIds.push_back(stop);
        index = stopIndex_.insert(stop, static_cast<int>(feed_.stopIds.size() - 1));
    }
    bool integer = false;
    // A sequence that is not above the highest so far marks the trip. 1, 2, 5, 3 is marked and
    // later found to have no repeat; 1, 2, 2 is marked and reported.
    const int sequence = sequenceText.trimmed().toInt(&integer);
    if (!integer || sequence < 0) {
        defects_.add(filePath, r.line, Msg::tr("stop_sequence not a whole number"),
                     Msg::tr("stop_sequence \"%1\" of trip %2 is not a whole number of 0 or more").arg(sequenceText, trip));
    } else if (const auto highest = highestSequence_.find(trip); highest == highestSequence_.end()) {
        highestSequence_.insert(trip, sequence);
    } else if (sequence > *highest) {
        *highest = sequence;
    } else {
        // A trip is ordered by stop_sequence, not by the file: only a repeat is wrong.
        unordered_.insert(trip);
    }
    // The filter stands after the checks, so defects of other routes are reported too.
    if (!onlyRoute_.isEmpty() && (route == routeOfTrip_.cend() || *route != onlyRoute_))
        return;
    feed_.callsOfTrip[trip].push_back({*index, sequence, t.field(r, stopTimeColumns_[3]).toInt()});
}

// Reads stop_times.txt a second time, now keeping the sequences of the marked trips only. The
// first pass must have ended, as it decides which trips are marked.
void FeedReader::checkRepeatedSequences()
{
    if (unordered_.isEmpty())
        return;
    // Only the trips out of file order are kept, so an ordered feed costs nothing more.
    QHash<QString, std::vector<std::pair<int, int>>> calls; // trip → (stop_sequence, line)
    int cTrip = -1, cSequence = -1;
    // No report is set, so findings about the text itself, such as its encoding, are not made
    // twice.
    FeedFileReading how;
    how.columns = {QStringLiteral("trip_id"), QStringLiteral("stop_sequence")};
    how.row = [&](const CsvTable& t, CsvTable::Row&& r) {
        if (cTrip < 0) {
            cTrip = t.column(QStringLiteral("trip_id"));
            cSequence = t.column(QStringLiteral("stop_sequence"));
        }
        const QString trip = t.field(r, cTrip);
        bool integer = false;
        const int sequence = t.field(r, cSequence).trimmed().toInt(&integer);
        // The same test as in readStopTimes: a sequence already reported as no whole number is not
        // counted as a repeat as well.
        if (integer && sequence >= 0 && unordered_.contains(trip))
            calls[trip].emplace_back(sequence, r.line);
    };
    readFeedFile(stopTimesPath_, how);
    struct Repeat {
        int line, sequence, first;
        QString trip;
    };
    std::vector<Repeat> repeats;
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        std::vector<std::pair<int, int>>& c = it.value();
        std::sort(c.begin(), c.end());
        for (size_t i = 1, first = 0; i < c.size(); ++i) {
            if (c[i].first != c[first].first)
                first = i;
            else
                repeats.push_back({c[i].second, c[i].first, c[first].second, it.key()});
        }
    }
    // In the order of the file, whatever the order of the trips here.
    std::sort(repeats.begin(), repeats.end(), [](const Repeat& a, const Repeat& b) { return a.line < b.line; });
    // Defects lists the first five of a kind, so with the sorting above these are the earliest in
    // the file.
    for (const Repeat& r : repeats)
        defects_.add(stopTimesPath_, r.line, Msg::tr("stop_sequence repeated within its trip"),
                     Msg::tr("stop_sequence %1 of trip %2 comes again (first at line %3)").arg(r.sequence).arg(r.trip).arg(r.first));
}

void FeedReader::readFareRule(const CsvTable& t, CsvTable::Row&& r)
{
    const QString& filePath = fareRulesPath_;
    // Set before the onlyRoute filter: it tells whether the feed has fare rules, not whether the
    // chosen route has one.
    feed_.hasFareRules = true;
    if (fareRuleColumns_[0] < 0)
        for (int i = 0; i < 5; ++i)
            fareRuleColumns_[i] = t.column(QString::fromLatin1(std::array{"fare_id", "route_id", "origin_id", "destination_id", "contains_id"}[i]));
    const QString fare = t.field(r, fareRuleColumns_[0]);
    // Without a table of fares every fare_id would be unknown; readAll reports that as a single
    // finding.
    if (!feed_.fareAttributes.header().isEmpty() && !fareIds_.contains(fare))
        defects_.add(filePath, r.line, Msg::tr("fare_id not in fare_attributes.txt"), Msg::tr("fare_id %1 is not in fare_attributes.txt").arg(fare));
    const QString route = t.field(r, fareRuleColumns_[1]);
    if (!route.isEmpty() && !routeLines_.contains(route))
        defects_.add(filePath, r.line, Msg::tr("route_id not in routes.txt"), Msg::tr("route_id %1 is not in routes.txt").arg(route));
    int zones[3];
    for (int i = 0; i < 3; ++i) {
        const QString zone = t.field(r, fareRuleColumns_[2 + i]);
        // Done before the blank check, so a blank field gets index 0, which GtfsFares reads as
        // "any" or as no contains_id.
        zones[i] = intern(zone);
        if (zone.isEmpty())
            continue;
        namedZones_.insert(zone);
        // Some feeds name the stop itself where its zone belongs.
        if (!zoneIds_.contains(zone) && !stopIndex_.contains(zone))
            defects_.add(filePath, r.line, Msg::tr("zone of no stop"), Msg::tr("zone %1 is the zone_id of no stop in stops.txt").arg(zone));
    }
    // A rule with a blank route holds for every route and is kept whatever onlyRoute says.
    if (!onlyRoute_.isEmpty() && !route.isEmpty() && route != onlyRoute_)
        return;
    feed_.fareRules.push_back({intern(fare), intern(route), zones[0], zones[1], zones[2]});
}

void FeedReader::checkZones()
{
    // Zones only matter when some rule is by zone.
    if (namedZones_.isEmpty())
        return;
    const CsvTable& st = feed_.stops;
    const int sId = st.column("stop_id"), sZone = st.column("zone_id");
    for (const auto& r : st.rows()) {
        const QString zone = st.field(r, sZone);
        // A stop without a zone is no defect; a zone that no rule names may be a slip in either
        // file.
        if (zone.isEmpty() || namedZones_.contains(zone))
            continue;
        defects_.add(path("stops.txt"), r.line, Msg::tr("zone_id that matches no fare rule"),
                     Msg::tr("zone_id \"%1\" of stop %2 matches no fare rule").arg(zone, st.field(r, sId)));
    }
}
} // namespace

// Streams a file in pieces through the CSV reader and hands out each row, so memory does not grow
// with the file as long as its records are short. Missing is returned without a report and left to
// the caller to judge; each Failed comes with one.
FeedFileResult readFeedFile(const QString& path, const FeedFileReading& how, CsvTable* header)
{
    auto fatal = [&](int line, const QString& text) {
        if (how.report)
            how.report(line, text, true);
        return FeedFileResult::Failed;
    };
    const FileAccess::OpenResult opened = FileAccess::openRegularFile(path);
    if (opened.error == FileAccess::ReadError::NotFound || opened.error == FileAccess::ReadError::FolderMissing)
        return FeedFileResult::Missing;
    if (!opened.ok())
        return fatal(0, Msg::tr("cannot be read: %1").arg(whyUnreadable(opened)));
    QFile in;
    // QFile takes over the descriptor only when open succeeds, hence the close by hand on failure.
    // After this point every return closes it through the destructor of in.
    if (!in.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return fatal(0, Msg::tr("cannot be read: %1").arg(in.errorString()));
    }
    // Checked before how.opened, so a refused file shows no progress.
    if (opened.size > CsvTable::kMaxFileBytes)
        return fatal(0, Msg::tr("cannot be read: larger than %1 MB").arg(CsvTable::kMaxFileBytes >> 20));
    if (how.opened)
        how.opened();

    CsvReader reader(how.columns);
    if (how.wanted)
        reader.setWanted(how.wanted);
    const auto onRow = [&](CsvTable::Row&& row) {
        if (how.row)
            how.row(reader.table(), std::move(row));
    };
    // Pieces of whole records: cut after the last line end outside quotes.
    QByteArray buffer;
    // scanned is how far buffer has been searched, cut the end of the last whole record in it.
    // inQuotes lives across pieces, because a quoted field may span two of them.
    qsizetype scanned = 0, cut = 0;
    bool inQuotes = false, cp932 = false, first = true;
    for (;;) {
        const QByteArray more = in.read(kPieceBytes);
        // An empty read is either the end or a failure; the error state tells which. Otherwise a
        // failing disk would pass for a short file.
        if (more.isEmpty() && in.error() != QFileDevice::NoError)
            return fatal(0, Msg::tr("cannot be read: %1").arg(in.errorString()));
        const bool atEnd = more.isEmpty();
        buffer += more;
        // Starts where the last search ended: a quote looked at twice would flip inQuotes back. A
        // doubled quote inside a field flips it twice and so changes nothing.
        for (qsizetype i = scanned; i < buffer.size(); ++i) {
            const char c = buffer[i];
            if (c == '"')
                inQuotes = !inQuotes;
            else if (c == '\n' && !inQuotes)
                cut = i + 1;
        }
        scanned = buffer.size();
        // The last record may lack a line end, so at the end all that is left counts as whole.
        if (atEnd)
            cut = buffer.size();
        // No record has ended yet, as with one longer than a piece: read on and let the buffer
        // grow.
        if (cut == 0 && !atEnd)
            continue;
        QByteArrayView piece = QByteArrayView(buffer).first(cut);
        if (first && piece.startsWith("\xEF\xBB\xBF"))
            piece = piece.sliced(3);
        first = false;
        const int pieceLine = reader.nextLine();
        // Once a piece was Shift_JIS, the file is taken to be so where both read.
        const DecodedText text = decodeText(piece, cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8);
        if (!text.ok())
            return fatal(pieceLine + text.line - 1, whyNotText(text.problem));
        // Reported at the first such piece only. Earlier pieces read as UTF-8 are not decoded
        // again.
        if (text.encoding == TextEncoding::Cp932 && !cp932) {
            cp932 = true;
            if (how.report)
                how.report(pieceLine + text.notUtf8Line - 1, Msg::tr("the text is not UTF-8; it is read as Shift_JIS (code page 932)"), false);
        }
        QString why;
        if (!reader.read(text.text, onRow, &why))
            return fatal(0, why);
        // What follows the last whole record stays for the next round. With 4,194,304 bytes read
        // and cut at 4,194,000, the 304 left over have been searched already, so scanned becomes
        // 304.
        buffer.remove(0, cut);
        scanned -= cut;
        cut = 0;
        if (atEnd)
            break;
    }
    if (reader.table().header().isEmpty())
        return fatal(1, Msg::tr("the file is empty: it has no header row"));
    // Filled on success only; after Missing or Failed the caller's table is as it was.
    if (header)
        *header = reader.table();
    return FeedFileResult::Read;
}

// A line of 0 or less marks a finding about the file as a whole and is not printed; a finding
// without a file is just its text.
QString FeedFinding::toString() const
{
    if (file.isEmpty())
        return text;
    if (line <= 0)
        return QStringLiteral("%1: %2").arg(file, text);
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text);
}

bool GtfsFeed::usable() const
{
    // A feed without findings is usable, and so is one whose findings are all notes.
    return std::none_of(findings.begin(), findings.end(), [](const FeedFinding& f) { return f.fatal; });
}

QStringList GtfsFeed::lines(bool fatalOnly) const
{
    QStringList out;
    for (const FeedFinding& f : findings)
        if (f.fatal || !fatalOnly)
            out << f.toString();
    return out;
}

// Problems come back as findings of the feed, so a caller has to ask usable() before working with
// the tables.
GtfsFeed GtfsFeed::read(const QString& dir, const Progress& progress, const QString& onlyRoute)
{
    GtfsFeed feed;
    feed.dir = dir;
    if (const QFileInfo info(dir); info.isFile()) {
        // Feeds are published as ZIP archives.
        const bool zip = FileAccess::readRegularFile(dir, 1 << 20).bytes.startsWith("PK\x03\x04");
        feed.findings.push_back({dir, 0, zip ? Msg::tr("a ZIP archive: unpack it into a folder and give the folder")
                                             : Msg::tr("a file, not the folder of a feed"), true});
        return feed;
    } else if (!info.isDir()) {
        feed.findings.push_back({dir, 0, Msg::tr("no such folder (a feed is a folder of routes.txt, trips.txt, stop_times.txt, stops.txt and its fare files)"), true});
        return feed;
    }
    // The reader holds references to feed and progress and is gone at the end of this statement,
    // before feed is returned.
    FeedReader(feed, progress, onlyRoute).readAll();
    return feed;
}
