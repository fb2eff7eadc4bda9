// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/M_Degit.h"
#include "platform/dialogs/Dlg100.h"
#include "support/WindowProbes.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Double-clicks a cell of the panel and checks that the settings dialog changes all 40 cells or
// none. The fixture gives the cells a known start, and answerDialog() queues the answer before the
// double-click, since the modal dialog holds up the test until it closes. A case names the cell,
// whether it lets the user open the dialog, and whether the answer is OK or Cancel.
struct CellCase {
    const char* name;
    int cell;
    bool userSet;
    bool accept;
};

// A double-click on a fare cell opens the per-cell settings for all 40 cells.
class CellSettings : public ::testing::TestWithParam<CellCase> {
protected:
    void SetUp() override
    {
        appWindows().panel = &panel;
        appWindows().console = &console;
        for (int n = 1; n <= 40; ++n) {
            probe(panel).Degit[n]->setZeroMode(1);
            // The values run from 10 to 400, all different, so a value that ended up in another
            // cell would show.
            probe(panel).Degit[n]->setValue(qint16(n * 10));
        }
    }
    // Both pointers are reset before the fixture's members are destroyed.
    void TearDown() override { appWindows() = {}; }

    // Answers the dialog once it is up: zero mode 2, shift 1, fill 3.
    void answerDialog(bool accept)
    {
        // A zero timer fires once an event loop runs, which is the dialog's own loop when one
        // opens. Started after the double-click, it would come too late to close the dialog.
        QTimer::singleShot(0, [this, accept] {
            auto* dialog = qobject_cast<Dlg100*>(QApplication::activeModalWidget());
            dialogShown = dialog != nullptr;
            // Read before the null check, so the state is also recorded when no dialog came up.
            consoleEnabledMeanwhile = console.isEnabled();
            if (!dialog)
                return;
            dialog->optZeroMode[2]->setChecked(true);
            dialog->spnShift->setValue(1);
            dialog->spnFillZero->setValue(3);
            dialog->buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
    }

    Form1 panel;
    frmCtl console;
    bool dialogShown = false;
    bool consoleEnabledMeanwhile = true;
};

TEST_P(CellSettings, AllFortyCellsOrNone)
{
    const CellCase& c = GetParam();
    probe(panel).Degit[c.cell]->setUserSet(c.userSet);
    answerDialog(c.accept);
    QTest::mouseDClick(probe(panel).Degit[c.cell], Qt::LeftButton);
    QTest::qWait(1); // lets the answer run where no dialog came up

    EXPECT_EQ(dialogShown, c.userSet);
    // The console is disabled just while the dialog is up; where the cell refuses the user it
    // stays enabled throughout.
    EXPECT_EQ(consoleEnabledMeanwhile, !c.userSet);
    EXPECT_TRUE(console.isEnabled());
    const bool changed = c.userSet && c.accept;
    for (int n = 1; n <= 40; ++n) {
        const M_Degit* cell = probe(panel).Degit[n];
        EXPECT_EQ(cell->ZeroMode(), changed ? 2 : 1) << n;
        EXPECT_EQ(cell->Shift(), changed ? 1 : 0) << n;
        EXPECT_EQ(cell->FillZero(), changed ? 3 : 0) << n;
        // Each keeps its value, redrawn with the settings it has now.
        EXPECT_EQ(cell->Value(), QVariant(qint16(n * 10))) << n;
    }
    if (changed) {
        // Fill 3 turns 10 into 010, and shift 1 leaves the last of the four places blank. 400
        // already has three digits and is only shifted.
        EXPECT_EQ(probe(panel).Degit[1]->shownText(), QStringLiteral("010 "));
        EXPECT_EQ(probe(panel).Degit[40]->shownText(), QStringLiteral("400 "));
    }
}

INSTANTIATE_TEST_SUITE_P(Flow, CellSettings,
    ::testing::Values(CellCase { "AcceptOnCell25", 25, true, true },
        CellCase { "CancelOnCell7", 7, true, false }, CellCase { "UserSetOff", 3, false, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
