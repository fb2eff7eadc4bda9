// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window positions from a damaged settings file: any 32-bit twips value is
// taken and given back within 32 bits with its sign, to the pixel.
#include "ConsoleFixture.h"

#include <limits>

namespace {

constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

class SavedPositions : public ConsoleFixture, public ::testing::WithParamInterface<qint32> { };

// Within 8 twips (half a pixel) of what was read, or clamped at the limit.
void expectKept(qint32 read, qint32 given)
{
    EXPECT_EQ(given < 0, read < 0) << read << " came back as " << given;
    EXPECT_LE(std::abs(qint64(given) - qint64(read)), 8) << read << " came back as " << given;
}

TEST_P(SavedPositions, PanelAndConsoleGiveBackWhatTheyRead)
{
    const qint32 twips = GetParam();
    panel->SetFormInfo(twips, twips);
    qint32 left = 0, top = 0;
    panel->GetFormInfo(left, top);
    expectKept(twips, left);
    expectKept(twips, top);

    frmCtl::CtrlData data = console->GetCtrlDataInfo();
    data.CtlLeft = twips;
    data.CtlTop = twips;
    console->SetCtrlDataInfo(data);
    const frmCtl::CtrlData back = console->GetCtrlDataInfo();
    expectKept(twips, back.CtlLeft);
    expectKept(twips, back.CtlTop);
}

INSTANTIATE_TEST_SUITE_P(Extremes, SavedPositions, ::testing::Values(kMin, kMin + 7, -8, 7, kMax - 7, kMax));

} // namespace
