// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fare CSV that faretool reads and writes: any text either reads or
// lists its problems, and what the writer makes reads back as the same rows.
#include "FuzzSupport.h"

#include "fare/CsvTable.h"
#include "fare/FareCsv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    QString error;
    if (const auto table = CsvTable::parse(text, &error)) {
        for (const CsvTable::Row& row : table->rows())
            fuzz::check(row.line >= 1, "rows have a line");
    } else {
        fuzz::check(!error.isEmpty(), "a malformed text says why");
    }

    QStringList problems;
    const auto rows = FareCsv::fromCsv(text, QStringLiteral("f.csv"), &problems);
    if (!rows) {
        fuzz::check(!problems.isEmpty(), "a refused text lists its problems");
        return 0;
    }
    fuzz::check(problems.isEmpty(), "an accepted text has no problems");
    const QString written = FareCsv::toCsv(*rows);
    const auto again = FareCsv::fromCsv(written, QStringLiteral("g.csv"), &problems);
    if (!again) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join(u'\n')));
        fuzz::broken("a written CSV reads back");
    }
    fuzz::check(*again == *rows, "a written CSV reads back as the same rows");
    return 0;
}
