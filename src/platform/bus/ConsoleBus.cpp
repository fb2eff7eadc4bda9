// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/ConsoleBus.h"

#include <array>

namespace ConsoleBus {
namespace {
struct RefusalName {
    Refusal refusal;
    const char* suffix;
};
// Searched in both directions, by errorName() and refusalOf(). InvalidArgs has no row because its
// name does not start with the service name.
constexpr std::array<RefusalName, 6> kRefusals { {
    { Refusal::ModalDialog, "ModalDialog" },
    { Refusal::NoRoute, "NoRoute" },
    { Refusal::Erased, "Erased" },
    { Refusal::NoSpeech, "NoSpeech" },
    { Refusal::NoScript, "NoScript" },
    { Refusal::Busy, "Busy" },
} };
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// The position is the state number, so the order matters to both conversions below.
constexpr std::array<const char*, 3> kBacklights { "off", "on1", "on2" };
} // namespace

QString serviceName()
{
    return QStringLiteral(FD40_APP_ID);
}

QString objectPath()
{
    return QStringLiteral(FD40_OBJECT_PATH);
}

QString interfaceName()
{
    return serviceName() + QStringLiteral(".Console");
}

QString errorName(Refusal refusal)
{
    for (const RefusalName& r : kRefusals)
        if (r.refusal == refusal)
            return serviceName() + QStringLiteral(".Error.") + QLatin1String(r.suffix);
    // Reached for InvalidArgs, and for any value without a row in kRefusals: a new refusal needs a
    // row, or clients will read it as InvalidArgs.
    return kInvalidArgs;
}

std::optional<Refusal> refusalOf(const QString& name)
{
    if (name == kInvalidArgs)
        return Refusal::InvalidArgs;
    // Compares with what errorName() builds, so the two directions cannot drift apart. The match
    // is exact, including case.
    for (const RefusalName& r : kRefusals)
        if (name == errorName(r.refusal))
            return r.refusal;
    return std::nullopt;
}

QString backlightName(int state)
{
    // The range is checked before the cast, since -1 as a size_t would index far outside the
    // array.
    return state >= 0 && state < static_cast<int>(kBacklights.size())
        ? QLatin1String(kBacklights[static_cast<size_t>(state)])
        : QString();
}

std::optional<int> backlightState(const QString& name)
{
    for (size_t i = 0; i < kBacklights.size(); ++i)
        if (name.compare(QLatin1String(kBacklights[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return std::nullopt;
}

QString routeSetOutcomeName(int code)
{
    // Code 3 gives "M3"; 0, 5 or a negative code gives "set".
    return code >= 1 && code <= 4 ? QStringLiteral("M%1").arg(code) : QStringLiteral("set");
}

} // namespace ConsoleBus
