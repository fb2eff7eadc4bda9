// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's record: any bytes read without fault, and once read
// and written the record is a fixed point of the writer and the reader.
#include "FuzzSupport.h"

#include "settings/SettingsRecord.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    SettingsReadResult result;
    const SettingsRecord first = parseSettings(bytes, &result);
    fuzz::check(result.consumed >= 0 && result.consumed <= bytes.size(), "consumed lies within the file");
    fuzz::check(!result.complete || result.consumed >= SettingsRecord::kEmptyFileSize,
        "a complete record holds every fixed field");

    // Texts pass through code page 932 once; after that nothing changes.
    const QByteArray written = serializeSettings(first);
    fuzz::check(written.size() <= SettingsRecord::kMaxFileSize, "the writer stays within the format");
    SettingsReadResult again;
    const SettingsRecord second = parseSettings(written, &again);
    fuzz::check(again.complete && again.consumed == written.size(), "a written file reads back whole");
    fuzz::check(serializeSettings(second) == written, "a written file reads back unchanged");
    return 0;
}
