// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The broadcast script ("<route>tp.csv"): decoding, the line count the
// console relies on, and every field of every line.
#include "FuzzSupport.h"

#include "sound/BroadcastScript.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = BroadcastScriptFormat::decode(fuzz::bytes(data, size));
    const auto entries = BroadcastScriptFormat::parse(text);
    fuzz::check(qint64(entries.size()) == BroadcastScriptFormat::countLines(text), "one entry per line");

    BroadcastScript script;
    script.entries = entries;
    script.EntryCount = qint32(entries.size());
    for (qint32 i = -1; i <= script.EntryCount + 1; ++i)
        fuzz::check(
            (script.entry(i) != nullptr) == (i >= 1 && i <= script.EntryCount), "entries are 1-based");
    for (const BroadcastEntry& e : entries)
        fuzz::check(!e.Text.contains(u'\r') && !e.Text.contains(u'\n'), "a text stays on its line");

    // The same text read as one line's fields, as the flag parser sees them.
    for (const QString& field : BroadcastScriptFormat::splitFields(text.left(4096)))
        BroadcastScriptFormat::parseFlag(field);
    return 0;
}
