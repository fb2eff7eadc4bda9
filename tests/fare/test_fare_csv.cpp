// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/CsvTable.h"
#include "fare/DataIo.h"
#include "fare/FareCsv.h"
#include "fare/FareCheck.h"

#include <gtest/gtest.h>

// Rows go out as CSV text and come back equal. The names hold what CSV must quote or a reader
// might drop: a comma, double quotes, no characters at all, and page breaks at both ends.
TEST(FareCsv, RoundTripIsLossless)
{
    std::vector<FareRow> rows(4);
    rows[0].StopName = QStringLiteral("市役所前, 北口");
    rows[0].TicketNumber = 1;
    rows[1].StopName = QStringLiteral("\"中央\"①");
    rows[1].Data(1) = 160;
    // -1 stands for no fare and has to come back as itself, not as 0 or an empty field.
    rows[1].Data(150) = -1;
    rows[2].StopName = QString();
    rows[2].Data(40) = 32767;
    // A page break the reader would take for none of the record's text.
    rows[3].StopName = QStringLiteral("\v北口\f");
    const QString csv = FareCsv::toCsv(rows);
    EXPECT_TRUE(csv.startsWith("stop_name,ticket_number,data1,"));
    QStringList problems;
    const auto back = FareCsv::fromCsv(csv, "x.csv", &problems);
    ASSERT_TRUE(back) << problems.join("\n").toStdString();
    EXPECT_EQ(*back, rows);
}

TEST(FareCsv, ReportsEveryProblemWithItsPlace)
{
    const QString csv = QStringLiteral("stop_name,ticket_number,data1,data2\n"
                                       "A,1,160\n"
                                       "B,x,40000\n"
                                       "😀,2,1\n");
    QStringList problems;
    EXPECT_FALSE(FareCsv::fromCsv(csv, "f.csv", &problems));
    ASSERT_EQ(problems.size(), 3) << problems.join("\n").toStdString();
    EXPECT_TRUE(problems[0].startsWith("f.csv:3:2:"));
    EXPECT_TRUE(problems[1].startsWith("f.csv:3:3:"));
    EXPECT_TRUE(problems[2].startsWith("f.csv:4:1:"));
    // A file named with a % keeps its name in the place.
    EXPECT_FALSE(FareCsv::fromCsv(csv, "f%2.csv", &problems));
    // Still 3 after a second call with the same list: its contents are replaced, not added to.
    ASSERT_EQ(problems.size(), 3);
    EXPECT_TRUE(problems[0].startsWith("f%2.csv:3:2: ")) << problems[0].toStdString();

    QString tooMany = QStringLiteral("stop_name,ticket_number\n");
    for (int i = 0; i < 302; ++i)
        tooMany += QStringLiteral("S,1\n");
    EXPECT_FALSE(FareCsv::fromCsv(tooMany, "g.csv", &problems));
    EXPECT_TRUE(problems.join("").contains("at most 301 stops"));
}

TEST(FareCheck, FindsFallingAndMissingFares)
{
    std::vector<FareRow> rows(4);
    for (int r = 0; r < 4; ++r)
        rows[static_cast<size_t>(r)].TicketNumber = static_cast<qint16>(r + 1);
    // Down column 1 the fares go 200, 180, 220, so the one fall is at the third row, which the
    // finding calls row 3.
    rows[1].Data(1) = 200;
    rows[2].Data(1) = 180; // falls
    rows[3].Data(1) = 220;
    rows[2].Data(2) = 160;
    rows[3].Data(2) = -1;  // missing
    rows[3].Data(3) = 160;
    // Two bytes too many give a finding, and the records before them are still checked.
    QByteArray bytes = DataIo::serializeFareFile(rows) + "xx";
    const FareCheck i = checkFareFile(bytes);
    const QString all = i.findings.join("\n");
    EXPECT_EQ(i.findings.size(), 3) << all.toStdString();
    EXPECT_TRUE(all.contains("row 3")) << all.toStdString();
    EXPECT_TRUE(all.contains("no fare (-1)"));
    EXPECT_TRUE(all.contains("2 bytes after the last record"));
    // The -1 is left out of the range, whose lower end is 160.
    EXPECT_TRUE(i.summary.join("\n").contains("fares: 160 to 220 yen"));
}

// What the panel cannot show and what no route set can use, each at its
// place: by info from the file, by from-csv from the CSV.
TEST(FareCheck, NamesFaresThePanelCannotShowAndRoutesThatCannotBeSet)
{
    std::vector<FareRow> rows(3);
    rows[0].StopName = QStringLiteral("甲");
    rows[0].TicketNumber = 1;
    rows[1].StopName = QStringLiteral("乙");
    rows[1].TicketNumber = 41;
    // Four digits by itself, but 10000 when doubled. The 13000 below is too wide already and gets
    // one finding, not a second for the doubling.
    rows[1].Data(1) = 5000;
    rows[2].StopName = QStringLiteral("丙");
    rows[2].Data(1) = 13000;
    const FareCheck check = checkFareFile(DataIo::serializeFareFile(rows));
    // These findings leave the file usable; too few stops do not, as the last checks show.
    EXPECT_FALSE(check.unusable());
    EXPECT_EQ(check.findings.join('\n').toStdString(),
        "row 2 (乙), ticket 1: 5000 yen doubles to 10000 with the late-night fare: the cell then shows ---- instead\n"
        "row 3 (丙), ticket 1: 13000 yen has more digits than the panel's four: the cell shows ---- instead\n"
        "row 2 (乙): ticket 41 is beyond the panel's 40 cells");

    EXPECT_TRUE(checkFareRows({ rows[0] }).unusable()) << "one stop gives no section to start at";
    EXPECT_TRUE(checkFareRows({}).unusable());
    EXPECT_FALSE(checkFareRows({ rows[0], rows[2] }).unusable());
}

TEST(FareCsv, ChecksWhatInfoChecksAtTheLinesAndColumns)
{
    const QString csv = QStringLiteral("stop_name,ticket_number,data1,data2\n"
                                       "甲,1,0,0\n"
                                       "乙,41,160\n"
                                       "丙,0,13000,0\n");
    // A problem costs the caller the rows; notes come along with a result that can be used.
    QStringList problems, notes;
    ASSERT_TRUE(FareCsv::fromCsv(csv, "f.csv", &problems, &notes)) << problems.join("\n").toStdString();
    // The short row is noted at field 4, the first one missing, and the ticket at field 1 of its
    // row.
    EXPECT_EQ(notes.join('\n').toStdString(),
        "f.csv:3:4: the row has 3 fields, the header 4: the columns left out read 0\n"
        "f.csv:4:3: 13000 yen has more digits than the panel's four: the cell shows ---- instead\n"
        "f.csv:3:1: ticket 41 is beyond the panel's 40 cells");
    // A route that cannot be set is no fare file worth writing.
    EXPECT_FALSE(FareCsv::fromCsv(QStringLiteral("stop_name,ticket_number\n甲,1\n"), "g.csv", &problems, &notes));
    EXPECT_EQ(problems.join('\n').toStdString(),
        "g.csv: one stop: a route set needs a section below the number of stops, so the route cannot be set");
    EXPECT_FALSE(FareCsv::fromCsv(QStringLiteral("stop_name,ticket_number\n"), "h.csv", &problems, &notes));
    EXPECT_EQ(problems.join('\n').toStdString(), "h.csv: no stops: the route cannot be set");
}

namespace {
struct CsvCase {
    const char* name;
    const char* text;
    std::vector<std::vector<const char*>> rows; // after the header "a,b"
    // The line where each record starts, counted from 1. It needs an entry for each of `rows`,
    // since the test indexes both alike.
    std::vector<int> lines;
};
class CsvParse : public ::testing::TestWithParam<CsvCase> {};

const CsvCase kCsvCases[] = {
    {"LfAndCrLf", "a,b\n1,2\r\n3,4", {{"1", "2"}, {"3", "4"}}, {2, 3}},
    {"ByteOrderMarkAndBlankLines", "\xEF\xBB\xBF" "a,b\n\n1,2\n\n", {{"1", "2"}}, {3}},
    {"QuotesCommasAndNewlines", "a,b\n\"x,\"\"y\"\"\",\"two\nlines\"\n5,\"\"\n", {{"x,\"y\"", "two\nlines"}, {"5", ""}}, {2, 4}},
    {"EmptyFieldsAndRaggedRows", "a,b\n,\n1\n1,2,3\n", {{"", ""}, {"1"}, {"1", "2", "3"}}, {2, 3, 4}},
    {"CarriageReturnInsideField", "a,b\n1\r2,3\r\n", {{"1\r2", "3"}}, {2}},
    // A page break before a record or on a line of its own is no text; inside a field it is.
    {"PageBreaks", "\fa,b\r\n\f\r\n\v1,2\n\f\n3,\"x\fy\"\n\f", {{"1", "2"}, {"3", "x\fy"}}, {3, 5}},
};
} // namespace

// Fields, rows and their lines, as feeds and our CSV files write them.
TEST_P(CsvParse, FieldsAndLines)
{
    const CsvCase& c = GetParam();
    QString error;
    const auto table = CsvTable::parse(QString::fromUtf8(c.text), &error);
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_EQ(table->header(), QStringList({"a", "b"}));
    ASSERT_EQ(table->rows().size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        QStringList want;
        for (const char* f : c.rows[i])
            want << QString::fromUtf8(f);
        // Compares the whole list, so short and long rows must keep their own width: "1" is one
        // field, not one and an empty one.
        EXPECT_EQ(table->rows()[i].fields, want) << i;
        EXPECT_EQ(table->rows()[i].line, c.lines[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvParse, ::testing::ValuesIn(kCsvCases), [](const auto& info) { return std::string(info.param.name); });

// googletest names the suite above Texts/CsvParse, so this plain TEST does not mix with its
// fixture.
TEST(CsvParse, UnclosedQuoteNamesItsPlace)
{
    QString error;
    EXPECT_FALSE(CsvTable::parse(QStringLiteral("a,b\n1,\"open\n2,3\n"), &error));
    EXPECT_EQ(error, QStringLiteral("line 2, column 3: the quoted field is never closed"));
}

// Only the columns asked for are kept; the widths of the rows stay known.
TEST(CsvParse, KeepsOnlyTheColumnsAskedFor)
{
    QString error;
    // The names come in another order than the header's, so kept fields are found through
    // column(), by name. The header stays complete, but a column not asked for gives -1.
    const auto table = CsvTable::parse(QStringLiteral("a,b,c\n1,\"x,y\",3\n4\n\n5,6,7,8\n"), &error, {"c", "b"});
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_EQ(table->header(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(table->column("a"), -1);
    ASSERT_EQ(table->rows().size(), 3u);
    const auto& r = table->rows();
    EXPECT_EQ(table->field(r[0], table->column("b")), QStringLiteral("x,y"));
    EXPECT_EQ(table->field(r[0], table->column("c")), QStringLiteral("3"));
    // The row "4" has no field b, which reads as empty instead of failing.
    EXPECT_EQ(table->field(r[1], table->column("b")), QString());
    EXPECT_EQ(table->field(r[2], table->column("c")), QStringLiteral("7"));
    // Widths count the fields in the text, not the kept ones: the last row has four, one more than
    // the header.
    EXPECT_EQ(std::vector<int>({r[0].width, r[1].width, r[2].width}), std::vector<int>({3, 1, 4}));
    EXPECT_EQ(r[2].line, 5);
}
