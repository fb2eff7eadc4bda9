// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ".hy3" fare file: the record reader, the check that faretool
// prints, and the writer, which must give back what it was given.
#include "FuzzSupport.h"

#include "fare/DataIo.h"
#include "fare/FareCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    checkFareFile(bytes);

    const auto count = DataIo::fareCount(bytes);
    if (!count)
        return 0;
    DataIo::FareFileError error;
    qsizetype consumed = -1;
    const auto rows = DataIo::parseFareRecords(bytes, *count, &error, &consumed);
    // A route set decodes into the table it holds, whose rows keep their
    // buffers from the last file: the same rows, or the table left alone.
    static FareTable table;
    const FareRow before = table.row(1);
    const bool decoded = DataIo::decodeFareRecords(bytes, *count, table, &error);
    fuzz::check(decoded == rows.has_value(), "the table takes what the reader takes");
    if (!rows) {
        fuzz::check(error.code == 62 && !error.description.isEmpty(), "a damaged file names its fault");
        fuzz::check(table.row(1) == before, "a damaged file leaves the table alone");
        return 0;
    }
    for (int r = 1; r <= FareTable::kRows; ++r)
        fuzz::check(table.row(r) == (r <= int(rows->size()) ? (*rows)[size_t(r - 1)] : FareRow {}),
            "the table holds the rows read");
    fuzz::check(consumed >= 0 && consumed <= bytes.size(), "consumed lies within the file");
    fuzz::check(rows->size() == size_t(std::max<int>(*count, 0)), "one row per counted record");

    // Stop names pass through code page 932 once (undecodable bytes become
    // characters that encode as '?'); from then on the writer and the reader
    // agree byte for byte.
    const QByteArray written = DataIo::serializeFareFile(*rows);
    const auto again = DataIo::parseFareRecords(written, *DataIo::fareCount(written), &error);
    fuzz::check(again.has_value() && again->size() == rows->size(), "a written file reads back");
    const QByteArray rewritten = DataIo::serializeFareFile(*again);
    if (rewritten != written) {
        qsizetype at = 0;
        while (at < written.size() && at < rewritten.size() && written[at] == rewritten[at])
            ++at;
        std::fprintf(stderr, "byte %lld: %s / %s\n", qint64(at),
            written.mid(at - 8, 24).toHex(' ').constData(), rewritten.mid(at - 8, 24).toHex(' ').constData());
    }
    fuzz::check(rewritten == written, "a written file reads back unchanged");
    for (size_t i = 0; i < rows->size(); ++i)
        fuzz::check((*again)[i].DataColumns == (*rows)[i].DataColumns
                && (*again)[i].TicketNumber == (*rows)[i].TicketNumber,
            "numbers survive the round trip");
    return 0;
}
