// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The multimedia command strings: any text parses or is refused with an
// error code, and no path can change what an open command does.
#include "FuzzSupport.h"

#include "platform/audio/Mci.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    MciCommand command;
    const int result = parseMciCommand(text, &command);
    if (result == 0) {
        fuzz::check(!command.alias.isEmpty(), "a command names its device");
        fuzz::check(!command.alias.contains(u'"'), "no quote in an alias");
    }

    // The text as the path of the player's open command.
    const QString alias = QStringLiteral("FD40S1");
    const QString open = QStringLiteral("open \"%1\" type sequencer alias %2 wait").arg(text, alias);
    const int opened = parseMciCommand(open, &command);
    if (text.contains(u'"') || text.isEmpty()) {
        fuzz::check(opened != 0, "a path with a quote is refused");
        return 0;
    }
    fuzz::check(opened == 0, "any path without a quote opens");
    fuzz::check(command.verb == MciCommand::Verb::Open && command.path == text && command.alias == alias
            && command.type == AudioEngine::Kind::Midi && command.wait,
        "the path is taken literally and changes nothing else");
    return 0;
}
