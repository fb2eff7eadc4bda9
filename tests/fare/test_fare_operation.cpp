// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeFareIo.h"
#include "fare/FareOperation.h"
#include "support/CrashedFileSet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Row r: ticket number r, fare of ticket k = 100 r + k, column 150 = r.
std::vector<FareRow> route(int n)
{
    std::vector<FareRow> rows(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) {
        FareRow& row = rows[static_cast<size_t>(r - 1)];
        row.StopName = QStringLiteral("停留所%1").arg(r);
        row.TicketNumber = static_cast<qint16>(r);
        // At r = 302, the longest route written here, and k = 149 the value is 30349, which fits
        // qint16; from r = 327 on it would pass 32767.
        for (int k = 1; k <= 149; ++k)
            row.Data(k) = static_cast<qint16>(100 * r + k);
        row.Data(150) = static_cast<qint16>(r);
    }
    return rows;
}

// A test writes fare files, presets the inputs of the fake io, calls the operation, then checks
// the fake's log, cells and messages and what changed in table and state.
class FareOperationTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeFareIo io;
    FareTable table;
    RouteState state;
    // Declared last because it is built from io, table and state, and members are initialised in
    // the order of their declaration.
    FareOperation op{io, table, state};

    void SetUp() override { io.fares = dir.path(); }
    void writeRoute(const QString& stem, int rows) { ASSERT_TRUE(DataIo::writeFareFile(dir.filePath(stem + ".hy3"), route(rows))); }
    void writeBytes(const QString& stem, const QByteArray& bytes)
    {
        QFile f(dir.filePath(stem + ".hy3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Fills both texts before the call because routeSet(1) takes route and section from them;
    // routeSet(0) takes them from the two lists instead.
    void setKeypad(const QString& routeText, const QString& section)
    {
        io.routeText = routeText;
        io.sectionText = section;
        op.routeSet(1);
    }
};

// A fare file cut down to its record count, low byte first: 5 gives 05 00 and -1 gives FF FF, with
// no record after it.
QByteArray countOnly(qint16 count)
{
    QByteArray b(2, '\0');
    b[0] = static_cast<char>(count & 0xFF);
    b[1] = static_cast<char>((count >> 8) & 0xFF);
    return b;
}
} // namespace

// One route set and its outcome. A case with an empty message must succeed; any other must be
// refused with a single message and leave the index as it was.
struct RouteSetCase {
    const char* name;
    const char* routeText;
    const char* section;
    int rows;                // rows written to the file of stem "1", or -1 for no file
    const char16_t* message; // part of the message, or empty for success
    int currentIndex;        // after the route set
};

class RouteSetCases : public FareOperationTest, public ::testing::WithParamInterface<RouteSetCase> {};

TEST_P(RouteSetCases, ChecksSectionAndCount)
{
    const RouteSetCase& c = GetParam();
    // Zero rows still writes a file, so count_zero meets an existing file with count 0 while
    // missing_file meets none.
    if (c.rows >= 0)
        writeRoute(QStringLiteral("1"), c.rows);
    // No accepted case below ends at 77, so finding it afterwards shows that a refusal left the
    // index alone.
    state.CurrentIndex = 77; // a value from an earlier route
    setKeypad(QString::fromLatin1(c.routeText), QString::fromLatin1(c.section));
    const QString expected = QString::fromUtf16(c.message);
    if (expected.isEmpty()) {
        EXPECT_TRUE(io.messages.isEmpty()) << io.messages.join("|").toStdString();
        EXPECT_EQ(io.stopName, QStringLiteral("停留所%1").arg(c.currentIndex + 1));
    } else {
        ASSERT_EQ(io.messages.size(), 1);
        EXPECT_TRUE(io.messages[0].contains(expected)) << io.messages[0].toStdString();
        EXPECT_FALSE(io.log.contains(QStringLiteral("pause 3000")));
    }
    EXPECT_EQ(state.CurrentIndex, c.currentIndex);
}

// The section must be below the count: with 5 rows, 4 passes as index 3 and 5 is refused. An empty
// or zero section counts as 1, giving index 0. 999 is lowered to 300, which fits 301 rows (index
// 299) but not 5. A file of 302 rows is one over the limit.
INSTANTIATE_TEST_SUITE_P(Cases, RouteSetCases,
    ::testing::Values(RouteSetCase { "leading_zeros", "00001", "2", 5, u"", 1 },
        RouteSetCase { "empty_section", "1", "", 5, u"", 0 },
        RouteSetCase { "section_000", "1", "000", 5, u"", 0 },
        RouteSetCase { "last_accepted", "1", "4", 5, u"", 3 },
        RouteSetCase { "section_equals_count", "1", "5", 5,
            u"指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.", 77 },
        RouteSetCase { "clamped_999", "1", "999", 301, u"", 299 },
        RouteSetCase { "clamped_999_short_route", "1", "999", 5, u"指定した区間は", 77 },
        RouteSetCase {
            "count_zero", "1", "1", 0, u"指定した系統はデータの数が0(未登録)の可能性があります...", 77 },
        RouteSetCase { "missing_file", "1", "1", -1, u"指定した系統のデータがありません...", 77 },
        RouteSetCase { "count_302", "1", "1", 302, u"インデックスが有効範囲にありません", 77 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FareOperationTest, SequenceOfASuccessfulRouteSet)
{
    writeRoute(QStringLiteral("123"), 10);
    io.sounds[0] = QStringLiteral("set.wav");
    io.broadcasts = QStringLiteral("tape");
    // The leading zeros are dropped for the file stem and the script number, 123, but kept in
    // state.RouteText.
    setKeypad(QStringLiteral("00123"), QStringLiteral("5"));
    const QStringList expected {
        QStringLiteral("play set.wav S1 0 0"),
        QStringLiteral("script tape/ 123"),
        QStringLiteral("name '系統設定'"),
        QStringLiteral("reset 1"),
        QStringLiteral("lamp test 3000"),
        QStringLiteral("clear preview"),
        QStringLiteral("name '停留所5'"),
    };
    EXPECT_EQ(io.log, expected);
    EXPECT_EQ(state.RouteText, QStringLiteral("00123"));
    EXPECT_EQ(state.StopCount, 10);
    EXPECT_EQ(state.TicketDate, QStringLiteral("05-01-2024"));
    // Cells before the section keep the lamp test's 0; from the section on the fares of row 5.
    EXPECT_EQ(io.cell(4), "0");
    // Row 5 holds 100 * 5 + k, so cell 5 shows 505 and the last cell, 40, shows 540.
    EXPECT_EQ(io.cell(5), "505");
    EXPECT_EQ(io.cell(40), "540");
    for (auto c : {FareIo::Control::StepBack, FareIo::Control::StepForward, FareIo::Control::EraseToggle})
        EXPECT_TRUE(io.enabled[c]);
}

// An import killed between its renames: the route set reads the whole new
// route, fare file and script, not the new fare file with the old script.
TEST_F(FareOperationTest, RouteSetCompletesASetOfFilesACrashCutShort)
{
    QDir(dir.path()).mkdir(QStringLiteral("tape"));
    io.broadcasts = dir.filePath(QStringLiteral("tape"));
    const QString script = dir.filePath(QStringLiteral("tape/7tp.csv"));
    writeRoute(QStringLiteral("7"), 3);
    ASSERT_TRUE(DataIo::writeFareFile(script, {})); // stands for the old script
    ASSERT_TRUE(CrashedFileSet::writeAndDie(
        { { dir.filePath(QStringLiteral("7.hy3")), DataIo::serializeFareFile(route(5)) }, { script, "new script" } }, 2,
        "rename"));
    setKeypad(QStringLiteral("7"), QStringLiteral("1"));
    // The earlier files hold 3 rows and an empty script, so a count of 5 and the text "new script"
    // can come only from the new set.
    EXPECT_EQ(state.StopCount, 5);
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new script"));
}

// Made on Windows, which ignores case.
TEST_F(FareOperationTest, FindsAFareFileWhateverTheCaseOfItsName)
{
    ASSERT_TRUE(DataIo::writeFareFile(dir.filePath(QStringLiteral("12.HY3")), route(4)));
    setKeypad(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_TRUE(io.messages.isEmpty()) << io.messages.join("|").toStdString();
    EXPECT_EQ(state.StopCount, 4);
}

// The set sound plays; the script of a route that is not set is not loaded.
TEST_F(FareOperationTest, MissingFilePlaysTheSoundButLoadsNoScript)
{
    io.sounds[0] = QStringLiteral("set.wav");
    // An empty route is refused like a missing one. The log ends at the message, so neither the
    // reset nor the lamp test has run.
    setKeypad(QString(), QString());
    EXPECT_EQ(io.log, (QStringList { QStringLiteral("play set.wav S1 0 0"), QStringLiteral("message") }));
    EXPECT_EQ(io.messages, QStringList{QStringLiteral("指定した系統のデータがありません...")});
    EXPECT_TRUE(io.enabled.empty());
}

// Set, but without its script: the outcome says why.
TEST_F(FareOperationTest, RouteSetWithoutAScriptSaysWhy)
{
    writeRoute(QStringLiteral("3"), 4);
    io.scriptProblem = QStringLiteral("no broadcast script: 3tp.csv");
    // Starts at -1, so a code of 0 can only come from the observer. The lambda refers to this
    // local, so no route set may follow the end of the body.
    FareOperation::RouteSetOutcome outcome { -1, {} };
    op.setRouteSetObserver([&](const FareOperation::RouteSetOutcome& o) { outcome = o; });
    setKeypad(QStringLiteral("3"), QStringLiteral("1"));
    // A missing script does not refuse the route: the code is 0 and no message is shown, and only
    // the outcome carries the reason.
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.message, io.scriptProblem);
    EXPECT_TRUE(io.messages.isEmpty());
}

// Sets a good route, then six bad ones on the same operation; each must give its own message and
// change nothing.
TEST_F(FareOperationTest, MissingFolderAndDamagedFilesKeepThePreviousRoute)
{
    writeRoute(QStringLiteral("1"), 5);
    setKeypad(QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(io.messages.isEmpty());
    const FareTable before = table;

    // Ten bytes short cuts only into the sixth record, hence the message for record 6 of 6.
    QByteArray cut = DataIo::serializeFareFile(route(6));
    cut.chop(10);
    writeBytes(QStringLiteral("2"), cut);
    // One byte is half of the two-byte count.
    writeBytes(QStringLiteral("3"), QByteArray(1, '\x05'));
    // A negative count fails the section test, since 1 is not below -1, and so gives that message
    // rather than the one for zero.
    writeBytes(QStringLiteral("4"), countOnly(-1));
    writeBytes(QStringLiteral("5"), QByteArray());
    writeRoute(QStringLiteral("6"), 302);

    struct Case {
        QString folder, routeText;
        QString message;
    };
    const Case cases[] = {
        { dir.filePath("nowhere"), "1", "フォルダが見つかりません" },
        { dir.path(), "2", "6件中6件目" },
        { dir.path(), "3", "途中で終わっています" },
        { dir.path(), "4", "指定した区間は" },
        { dir.path(), "5", "データの数が0" },
        { dir.path(), "6", "301件を超えています" },
    };
    for (const Case& c : cases) {
        io.messages.clear();
        io.log.clear();
        io.fares = c.folder;
        setKeypad(c.routeText, QStringLiteral("1"));
        ASSERT_EQ(io.messages.size(), 1) << c.routeText.toStdString();
        EXPECT_TRUE(io.messages[0].contains(c.message)) << io.messages[0].toStdString();
        // Route 1 from section 2 is still in effect, script and all.
        EXPECT_TRUE(table.row(1) == before.row(1) && table.row(5) == before.row(5));
        EXPECT_EQ(state.RouteText, QStringLiteral("1"));
        EXPECT_EQ(state.Section, 2);
        EXPECT_EQ(state.StopCount, 5);
        EXPECT_EQ(state.CurrentIndex, 1);
        EXPECT_FALSE(io.log.join('|').contains(QStringLiteral("script"))) << io.log.join('|').toStdString();
    }
}

TEST_F(FareOperationTest, FolderWithAndWithoutSlashAndListInputWithGaps)
{
    writeRoute(QStringLiteral("12"), 5);
    io.fares = dir.path() + "/";
    // Blank entries drop out when the lists are joined, so 1 and 2 become route 12 and the section
    // list becomes 3.
    io.routeList = {"", "1", "", "2", ""};
    io.sectionList = {"", "", "3"};
    op.routeSet(0);
    EXPECT_TRUE(io.messages.isEmpty());
    EXPECT_EQ(state.RouteText, "12");
    EXPECT_EQ(state.Section, 3);
    EXPECT_EQ(io.stopName, QStringLiteral("停留所3"));
}

TEST_F(FareOperationTest, FixedDateIsTakenAtRouteSet)
{
    writeRoute(QStringLiteral("1"), 3);
    io.dateOption = 2;
    setKeypad("1", "1");
    EXPECT_EQ(state.TicketDate, QStringLiteral("2026/12/24"));
}

TEST_F(FareOperationTest, LateNightFareDoublesAndKeepsMinusOne)
{
    // Two rows, because section 1 must be below the count for the route set to succeed.
    std::vector<FareRow> rows = route(2);
    rows[0].Data(1) = 230;
    rows[0].Data(2) = 0;
    rows[0].Data(3) = -1;
    rows[0].Data(4) = 20000; // beyond 16 bits when doubled
    ASSERT_TRUE(DataIo::writeFareFile(dir.filePath("1.hy3"), rows));
    io.lateNight = 1;
    setKeypad("1", "1");
    EXPECT_EQ(io.cell(1), "460");
    EXPECT_EQ(io.cell(2), "0");
    EXPECT_EQ(io.cell(3), "-1");
    EXPECT_EQ(io.cell(4), "40000");
}

TEST_F(FareOperationTest, InformationDigitsOverwriteInOrder)
{
    writeRoute(QStringLiteral("7"), 5);
    // The slots are written in this order: stop order, ticket number, route text, a data column.
    // The first four list entries are their cells, counted from 0; the fifth is the data column
    // less one, so 149 reads column 150. The fifth check makes the stop order count from 0.
    io.infoCheck = {1, 1, 1, 1, 0};
    io.infoList = {0, 0, 1, 2, 149}; // stop order and ticket number into cell 1
    setKeypad("007", "3");
    EXPECT_EQ(io.cell(1), "3");     // the ticket number (3) overwrote the stop order
    EXPECT_EQ(io.cell(2), "007");   // route number as text
    EXPECT_EQ(io.cell(3), "3");     // column 150 of row 3

    io.infoCheck = {1, 0, 0, 1, 1};
    io.infoList = {-1, 0, 0, 4, -1}; // no cell: hidden cell 0; no column: unused
    io.cells.clear();
    op.DispData(1);
    EXPECT_EQ(io.cell(0), "0"); // counted from 0
    EXPECT_EQ(io.cell(5), "105"); // the data column digit was not used: the fare stays
}

// Fares go to the cells from the section up to 40, so section 45 leaves none to write and the lamp
// test's 0 stays.
TEST_F(FareOperationTest, SectionAbove40WritesNoFare)
{
    writeRoute(QStringLiteral("1"), 60);
    setKeypad("1", "45");
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(io.cell(k), "0") << k;
}

TEST_F(FareOperationTest, SteppingBoundsAndSounds)
{
    writeRoute(QStringLiteral("1"), 6);
    io.sounds[7] = "always.wav";
    setKeypad("1", "5");
    io.log.clear();
    op.step(1); // to row 6, the last
    op.step(1); // nothing
    EXPECT_EQ(io.log.filter("play"), QStringList{"play always.wav S2 0 0"});
    EXPECT_EQ(state.CurrentIndex, 5);
    for (int i = 0; i < 6; ++i)
        op.step(0); // back below the section, down to row 1, then nothing
    EXPECT_EQ(state.CurrentIndex, 0);
    EXPECT_EQ(io.stopName, QStringLiteral("停留所1"));
    // One sound forward plus five back, from index 5 to 0; a step that does not move is silent.
    EXPECT_EQ(io.log.filter("play").size(), 6);
    EXPECT_EQ(io.cell(4), "0"); // cells before the section are never written by stepping
}

TEST_F(FareOperationTest, StepSoundChosenByColumn)
{
    std::vector<FareRow> rows = route(6);
    // Steps from row 1 reach rows 2 to 6 with 1, 2, 3, 4, 0: the first three play sounds 8, 9 and
    // 10 (value plus 7), the last two play nothing.
    const int values[] = {0, 1, 2, 3, 4, 0};
    for (int r = 0; r < 6; ++r)
        rows[static_cast<size_t>(r)].Data(10) = static_cast<qint16>(values[r]);
    ASSERT_TRUE(DataIo::writeFareFile(dir.filePath("1.hy3"), rows));
    io.soundAlways = false;
    // Counted from 0, so 9 selects Data(10); -1 selects no column.
    io.soundColumn = 9;
    io.waitSound = true;
    io.sounds[8] = "v1.wav";
    io.sounds[9] = "v2.wav";
    io.sounds[10] = "v3.wav";
    setKeypad("1", "1");
    io.log.clear();
    for (int i = 0; i < 5; ++i)
        op.step(1);
    EXPECT_EQ(io.log.filter("play"), (QStringList{"play v1.wav S2 1 0", "play v2.wav S2 1 0", "play v3.wav S2 1 0"}));
    io.soundColumn = -1;
    io.log.clear();
    op.step(0);
    EXPECT_TRUE(io.log.filter("play").isEmpty());
}

TEST_F(FareOperationTest, EraseAndRestore)
{
    writeRoute(QStringLiteral("1"), 6);
    setKeypad("1", "3");
    // Moves to row 4, so the restore below can be told from one that falls back to the section's
    // row 3.
    op.step(1);
    io.log.clear();
    op.displayErase(true);
    EXPECT_EQ(io.stopName, "");
    EXPECT_EQ(io.cell(1), "");
    EXPECT_EQ(io.cell(40), "");
    EXPECT_TRUE(io.log.contains("timer 0"));
    for (auto c : {FareIo::Control::ListFrame, FareIo::Control::KeypadFrame, FareIo::Control::StepBack,
             FareIo::Control::StepForward, FareIo::Control::BroadcastFrame, FareIo::Control::SliderFrame})
        EXPECT_FALSE(io.enabled[c]);

    // Changed between erase and restore, so the restore must read it afresh; it holds back both
    // the clock and the broadcast frame.
    io.speech = false;
    io.log.clear();
    op.displayErase(false);
    EXPECT_FALSE(io.log.contains("timer 1")); // the clock stays hidden
    EXPECT_FALSE(io.enabled[FareIo::Control::BroadcastFrame]);
    EXPECT_TRUE(io.enabled[FareIo::Control::StepForward]);
    EXPECT_EQ(io.stopName, QStringLiteral("停留所4"));
    EXPECT_EQ(io.cell(2), "");   // before the section: still empty from the erase
    EXPECT_EQ(io.cell(3), "403");
}

TEST_F(FareOperationTest, TicketGetsTheStopAndTheDateText)
{
    writeRoute(QStringLiteral("1"), 4);
    io.preview = 1;
    io.plugin = "ticket.4SP";
    io.companyIndex = 1;
    setKeypad("00001", "2");
    ASSERT_EQ(io.tickets.size(), 1u);
    const FareIo::Ticket& t = io.tickets[0];
    EXPECT_EQ(t.pluginPath, "ticket.4SP");
    EXPECT_EQ(t.stopName, QStringLiteral("停留所2"));
    EXPECT_EQ(t.dateText, "05-01-2024");
    EXPECT_EQ(t.timeText, "09:05:07");
    EXPECT_EQ(t.routeNumber, 1);
    EXPECT_EQ(t.ticketNumber, 2);
    EXPECT_EQ(t.stopNumber, 2);
    EXPECT_EQ(t.companyIndex, 1);
    // Changed without a new route set: the next ticket must follow the option as it stands at the
    // step.
    io.dateOption = 2;
    op.step(1);
    EXPECT_EQ(io.tickets.back().dateText, "2026/12/24");
}
