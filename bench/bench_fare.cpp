// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a full fare file (301 rows, about 92 KB), beside a plain read() of
// the same file, and one stop display on a fake of the windows. Goals: 50 µs
// and 5 µs.
#include "../tests/fare/FakeFareIo.h"
#include "fare/FareOperation.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::vector<FareRow> fullRoute()
{
    std::vector<FareRow> rows(FareTable::kRows);
    for (int r = 1; r <= FareTable::kRows; ++r) {
        FareRow& row = rows[static_cast<size_t>(r - 1)];
        row.StopName = QStringLiteral("市役所前第%1").arg(r);
        row.TicketNumber = static_cast<qint16>(r);
        for (int k = 1; k <= FareRow::kDataColumns; ++k)
            row.Data(k) = static_cast<qint16>(150 + 10 * k);
    }
    return rows;
}

// Fast fake: only the cell writes the real panel would do.
class QuietFareIo : public FakeFareIo {
public:
    void setCellValue(int, const QVariant& v) override { benchmark::DoNotOptimize(v); }
    void setStopName(const QString& text) override { benchmark::DoNotOptimize(text); }
    void clearTicketPreview() override { }
};
} // namespace

static void BM_ReadFareFile301Rows(benchmark::State& s)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("1.hy3");
    DataIo::writeFareFile(path, fullRoute());
    // Into the table as a route set reads it, again and again.
    static FareTable table;
    for (auto _ : s) {
        DataIo::FareFileError error;
        const auto bytes = DataIo::readFareBytes(path, &error);
        benchmark::DoNotOptimize(DataIo::decodeFareRecords(*bytes, *DataIo::fareCount(*bytes), table, &error));
    }
    // The floor: open, one read() of the whole file into a new buffer, close.
    const QByteArray native = QFile::encodeName(path);
    const qint64 size = QFile(path).size();
    constexpr int kReads = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReads; ++i) {
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        QByteArray buffer(qsizetype(size), Qt::Uninitialized);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), size_t(size)));
        ::close(fd);
        benchmark::DoNotOptimize(buffer);
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    s.counters["plain_read_us"] = spent.count() / kReads;
}
BENCHMARK(BM_ReadFareFile301Rows)->Unit(benchmark::kMicrosecond);

static void BM_DispData(benchmark::State& s)
{
    QuietFareIo io;
    FareTable table;
    RouteState state;
    const auto rows = fullRoute();
    for (int r = 1; r <= 10; ++r)
        table.row(r) = rows[static_cast<size_t>(r - 1)];
    state.Section = 1;
    state.StopCount = 10;
    io.infoCheck = {1, 1, 1, 1, 0};
    FareOperation op(io, table, state);
    for (auto _ : s)
        op.DispData(5);
}
BENCHMARK(BM_DispData)->Unit(benchmark::kMicrosecond);
