// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/DataIo.h"
#include "support/HostileFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// For row i, counted from 0, ticket k costs 150 + 10 * (i - k) once k <= i. For i = 2 that makes
// Data(1) 160, Data(2) 150 and Data(3) 0. Data(150) is -1 up to i = 149 and an ordinary fare from
// i = 150 on, so a long sample holds positive, zero and negative cells.
std::vector<FareRow> sampleRows(int n)
{
    std::vector<FareRow> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        FareRow& r = rows[static_cast<size_t>(i)];
        // The ① exists in Windows code page 932 but not in plain JIS X 0208, so a round trip
        // through a stricter Shift_JIS codec would lose it.
        r.StopName = QStringLiteral("停留所%1～①").arg(i + 1);
        r.TicketNumber = static_cast<qint16>(i + 1);
        for (int k = 1; k <= FareRow::kDataColumns; ++k)
            r.Data(k) = static_cast<qint16>(k <= i ? 150 + 10 * (i - k) : (k == 150 ? -1 : 0));
    }
    return rows;
}
} // namespace

TEST(FareFile, LayoutIsCountThenPackedRecords)
{
    FareRow r;
    r.StopName = QStringLiteral("駅");
    r.TicketNumber = 7;
    r.Data(1) = 230;
    r.Data(150) = -1;
    const QByteArray bytes = DataIo::serializeFareFile({r});
    // A record is 304 bytes plus its name: 2 for the name's length, 2 for the ticket number and
    // 150 * 2 for the data. The count adds 2 and 駅 adds 2, 308 in all. The offsets below hold only
    // for this two-byte name.
    ASSERT_EQ(bytes.size(), 2 + 304 + 2);
    EXPECT_EQ(bytes.left(6).toHex(), QByteArray("010002008977")); // count 1, L 2, "駅"
    EXPECT_EQ(bytes.mid(6, 2).toHex(), QByteArray("0700"));
    // 230 is 0x00E6, stored low byte first. Data(1) starts at offset 8, after count, length, name
    // and ticket number.
    EXPECT_EQ(bytes.mid(8, 2).toHex(), QByteArray("e600"));
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("ffff"));
}

TEST(FareFile, RoundTripOf301Rows)
{
    const auto rows = sampleRows(301);
    const QByteArray bytes = DataIo::serializeFareFile(rows);
    ASSERT_EQ(DataIo::fareCount(bytes), 301);
    DataIo::FareFileError error;
    const auto parsed = DataIo::parseFareRecords(bytes, 301, &error);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, rows);
}

TEST(FareFile, ShortFileNamesTheRecordCutShort)
{
    QByteArray bytes = DataIo::serializeFareFile(sampleRows(3));
    // The last byte belongs to Data(150) of the third record, so records 1 and 2 are still whole
    // and the message must count records from 1.
    bytes.chop(1);
    DataIo::FareFileError error;
    EXPECT_FALSE(DataIo::parseFareRecords(bytes, 3, &error).has_value());
    EXPECT_TRUE(error.description.contains(QStringLiteral("3件目"))) << error.description.toStdString();
    // Bytes after the last counted record are ignored.
    bytes = DataIo::serializeFareFile(sampleRows(3)) + QByteArray(10, 'x');
    // The parser goes by the count it is passed, 2, and not by the 3 stored in the bytes.
    EXPECT_TRUE(DataIo::parseFareRecords(bytes, 2, &error).has_value());
    // The count takes two bytes, so one byte gives no value rather than 0.
    EXPECT_FALSE(DataIo::fareCount(QByteArray(1, '\0')).has_value());
}

// A route set decodes into the table it already holds: a longer route, a
// shorter one after it, and a damaged file that must leave it alone.
TEST(FareFile, DecodesIntoTheTableItHolds)
{
    DataIo::FareFileError error;
    // Being static, the table keeps its rows when the test is repeated in one process. The first
    // decode fills all 301 rows, so nothing left over can affect the comparison.
    static FareTable table;
    const auto rows = sampleRows(301);
    ASSERT_TRUE(DataIo::decodeFareRecords(DataIo::serializeFareFile(rows), 301, table, &error));
    for (int r = 1; r <= 301; ++r)
        ASSERT_EQ(table.row(r), rows[size_t(r - 1)]) << r;

    std::vector<FareRow> shorter = sampleRows(2);
    shorter[0].StopName = QStringLiteral("A");
    // A name of length 0 must replace the longer name that row 2 still holds from the first
    // decode.
    shorter[1].StopName = QString();
    ASSERT_TRUE(DataIo::decodeFareRecords(DataIo::serializeFareFile(shorter), 2, table, &error));
    EXPECT_EQ(table.row(1), shorter[0]);
    EXPECT_EQ(table.row(2), shorter[1]);
    // Row 3 was filled by the 301-row route. Rows past the new count must go back to their
    // defaults, or stops of the old route would show behind the new one.
    EXPECT_EQ(table.row(3), FareRow{});

    QByteArray cut = DataIo::serializeFareFile(rows);
    // The first 300 records are intact and the damage shows only in the last. Row 1 can keep its
    // "A" below only if the table is written after the whole file has been checked.
    cut.chop(1);
    EXPECT_FALSE(DataIo::decodeFareRecords(cut, 301, table, &error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("301件目"))) << error.description.toStdString();
    EXPECT_EQ(table.row(1), shorter[0]);

    // A count beyond the table: its first 301 rows, once every record is there.
    const auto longer = sampleRows(302);
    ASSERT_TRUE(DataIo::decodeFareRecords(DataIo::serializeFareFile(longer), 302, table, &error));
    EXPECT_EQ(table.row(301), longer[300]);
    // 302 records are present but 303 are counted. The absent one lies beyond the table's 301 rows
    // and still makes the decode fail.
    EXPECT_FALSE(DataIo::decodeFareRecords(DataIo::serializeFareFile(longer), 303, table, &error));
}

TEST(FareFile, ReadErrorsCarryTheirCode)
{
    QTemporaryDir dir;
    DataIo::FareFileError error;
    EXPECT_FALSE(DataIo::readFareBytes(dir.filePath("1.hy3"), &error));
    EXPECT_EQ(error.code, 53);
    // Here the folder itself is absent, which has its own code, so a caller can tell a wrong
    // folder from an unregistered route.
    EXPECT_FALSE(DataIo::readFareBytes(dir.filePath("nope/1.hy3"), &error));
    EXPECT_EQ(error.code, 76);
    ASSERT_TRUE(DataIo::writeFareFile(dir.filePath("1.hy3"), sampleRows(2)));
    const auto bytes = DataIo::readFareBytes(dir.filePath("1.hy3"), &error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(DataIo::fareCount(*bytes), 2);
}

TEST(FareTable, SetFareFieldColumnsAndBounds)
{
    FareTable table;
    DataIo::SetFareField(table, 1, 1, QStringLiteral("市役所前"));
    DataIo::SetFareField(table, 301, 2, 12);
    DataIo::SetFareField(table, 2, 3, 230);
    // Column 1 is the name, column 2 the ticket number and columns 3 to 152 are Data(1) to
    // Data(150), so Data(k) is column k + 2.
    DataIo::SetFareField(table, 2, 152, -1);
    EXPECT_EQ(table.row(1).StopName, QStringLiteral("市役所前"));
    EXPECT_EQ(table.row(301).TicketNumber, 12);
    EXPECT_EQ(table.row(2).Data(1), 230);
    EXPECT_EQ(table.row(2).Data(150), -1);
    // Each pair is one step outside a limit: rows run from 1 to 301 and columns from 1 to 152.
    for (auto [row, column] : {std::pair{0, 1}, {302, 1}, {1, 0}, {1, 153}})
        EXPECT_THROW(DataIo::SetFareField(table, row, column, 1), std::out_of_range) << row << "," << column;
    DataIo::ClearFareTable(table);
    EXPECT_EQ(table.row(2), FareRow{});
}

class FareFileHostile : public ::testing::TestWithParam<HostileFiles::Case> { };

// In place of 1011.hy3: refused at once with a code and a cause for the M4
// message, never blocking (FIFO) or reading without end (/dev/zero, sparse).
TEST_P(FareFileHostile, IsRefusedWithACode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("1011.hy3");
    std::string why;
    // Where the machine cannot create this kind of file, the test is skipped with the reason
    // instead of failing.
    if (!HostileFiles::make(GetParam().kind, path, &why))
        GTEST_SKIP() << why;
    DataIo::FareFileError error;
    EXPECT_FALSE(DataIo::readFareBytes(path, &error));
    EXPECT_NE(error.code, 53) << "must not be taken for a missing route";
    EXPECT_FALSE(error.description.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FareFileHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FareFile, TheLargestPossibleFileIsRead)
{
    std::vector<FareRow> rows(FareTable::kRows);
    // 0xFFFF is the largest length the two-byte field can hold, and A takes one byte in Shift_JIS.
    // The file comes to 2 + 301 * (304 + 65535) = 19817541 bytes. The size limit must include this
    // number itself.
    for (FareRow& r : rows)
        r.StopName = QString(0xFFFF, u'A');
    QTemporaryDir dir;
    ASSERT_TRUE(DataIo::writeFareFile(dir.filePath("1.hy3"), rows));
    EXPECT_EQ(QFile(dir.filePath("1.hy3")).size(), DataIo::kMaxFareFileBytes);
    DataIo::FareFileError error;
    EXPECT_TRUE(DataIo::readFareBytes(dir.filePath("1.hy3"), &error));
}

TEST(FareFile, AFullDiskKeepsTheOldFile)
{
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    const QString path = fs.path("1011.hy3");
    ASSERT_TRUE(DataIo::writeFareFile(path, sampleRows(3)));
    const QByteArray old = DataIo::serializeFareFile(sampleRows(3));
    ASSERT_TRUE(fs.fill());
    QString error;
    // The new route needs 12633 bytes against 947 for the old one. The write must fail before the
    // old file is truncated or replaced, since its bytes are compared in full below.
    EXPECT_FALSE(DataIo::writeFareFile(path, sampleRows(40), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}
