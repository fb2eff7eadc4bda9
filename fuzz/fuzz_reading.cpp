// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of announcements: the input is a yomi.csv and, decoded, the
// text read with it; numbers, counters and times of any length included, and
// the words the check names.
#include "FuzzSupport.h"

#include "platform/base/Cp932.h"
#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"

#include <memory>

namespace {
std::unique_ptr<KanaReader> g_reader;

bool spoken(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x30A1 && u <= 0x30FC && u != 0x30FB) || c == u'、' || c == u'。';
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    g_reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY));
    if (!g_reader)
        fuzz::broken("the IPA dictionary is installed");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    int bad = 0;
    const UserReadings user = UserReadings::parse(bytes, &bad);
    fuzz::check(bad >= 0 && user.size() <= bytes.count('\n') + 1, "at most one entry a line");

    const QString text = fromCp932(bytes.left(2048));
    const QString withUser = g_reader->reading(text, user);
    for (const QString& reading : { withUser, g_reader->reading(text, UserReadings()) })
        for (QChar c : reading)
            fuzz::check(spoken(c), "the reading holds only katakana and marks");
    // The check (faretool reading --check) reads the same and names words.
    std::vector<KanaReading::Doubt> doubts;
    fuzz::check(g_reader->reading(text, user, &doubts) == withUser, "the check reads as the speech does");
    for (const KanaReading::Doubt& d : doubts)
        fuzz::check(!d.word.isEmpty(), "every doubt names a word");
    return 0;
}
