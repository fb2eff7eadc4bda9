// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The enabling rules of the options dialog: a table of clicks and the
// enabled and shown states of the controls after them.
#include "support/WindowProbes.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <vector>

#include "windows/options/frmOption.h"

namespace {
// Click acts as the user does. Check and Uncheck set the value from the program, which signals
// only when it changes. Clear goes through setOptionValue, which can leave a group of option
// buttons with none chosen.
enum class Act { Click, Check, Uncheck, Clear };
struct Step {
    const char* control;
    // A plain click is the default, so { "Check1" } in the table is a whole step.
    Act act = Act::Click;
};
struct Expect {
    const char* control;
    bool enabled;
    bool shown;
};
// One rule: the steps taken in order on a fresh dialog, then the states of the named controls.
// Controls that aren't listed aren't checked.
struct RuleCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Expect> after;
};

// Finds the button by its object name, so the table can say "Check3(0)" as the dialog names it. A
// failed ASSERT ends this one step, not the test that called it.
void run(frmOption& dialog, const Step& step)
{
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(step.control));
    ASSERT_NE(button, nullptr) << step.control;
    switch (step.act) {
    case Act::Click:
        button->click();
        break;
    case Act::Check:
        button->setChecked(true);
        break;
    case Act::Uncheck:
        button->setChecked(false);
        break;
    case Act::Clear:
        frmOption::setOptionValue(button, false);
        break;
    }
}

class EnablingRules : public ::testing::TestWithParam<RuleCase> { };

// The dialog is built but never shown, so the states come from the rules alone and not from a
// window on the screen.
TEST_P(EnablingRules, StatesAfterClicks)
{
    frmOption dialog;
    for (const Step& step : GetParam().steps)
        run(dialog, step);
    for (const Expect& e : GetParam().after) {
        auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(e.control));
        ASSERT_NE(w, nullptr) << e.control;
        // isEnabled also counts the parents: a control inside a disabled frame reads as disabled
        // even if nobody disabled the control itself.
        EXPECT_EQ(w->isEnabled(), e.enabled) << e.control << " enabled";
        // isVisible would be false for all of them, since the dialog isn't on the screen. isHidden
        // asks about the control's own state, so a control in a hidden frame can still count as
        // shown.
        EXPECT_EQ(!w->isHidden(), e.shown) << e.control << " shown";
    }
}

// Shared by the three cases that must end with all the picture frames usable.
const Expect frame6Shown[]
    = { { "Frame6(0)", true, true }, { "Frame6(1)", true, true }, { "Frame6(2)", true, true } };

// Several cases come in pairs that differ in one step. Check1 clicked once enables Frame3, clicked
// twice it is disabled again; set to true by the program it enables Frame3 as well, but set to the
// value it already has it signals nothing and the frame stays disabled. "Designed" has no steps
// and pins the starting state that the others build on. The names become part of the test names,
// so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Options, EnablingRules,
    ::testing::Values(
        RuleCase { "Designed", {},
            { { "Frame3", false, true }, { "Frame6(0)", false, false }, { "Frame6(1)", false, false },
                { "Frame6(2)", false, false }, { "Combo4(0)", false, true }, { "Combo4(1)", false, true },
                { "Combo4(2)", false, true }, { "Combo4(3)", false, true }, { "Combo4(4)", false, true },
                { "Check3(4)", false, true }, { "Frame10", false, false }, { "Frame7", false, false } } },
        RuleCase { "Check1ClickedEnablesFrame3", { { "Check1" } },
            { { "Frame3", true, true }, { "Command5(2)", true, true }, { "Combo2", true, true } } },
        RuleCase { "Check1ClickedTwice", { { "Check1" }, { "Check1" } }, { { "Frame3", false, true } } },
        RuleCase { "Check1SetByProgram", { { "Check1", Act::Check } }, { { "Frame3", true, true } } },
        RuleCase {
            "Check1SetToItsValueRunsNothing", { { "Check1", Act::Uncheck } }, { { "Frame3", false, true } } },
        RuleCase { "StopOrderEnablesItsListAndFromZero", { { "Check3(0)" } },
            { { "Combo4(0)", true, true }, { "Check3(4)", true, true }, { "Combo4(1)", false, true } } },
        RuleCase { "TicketAndRouteLists", { { "Check3(1)" }, { "Check3(2)" } },
            { { "Combo4(1)", true, true }, { "Combo4(2)", true, true }, { "Combo4(0)", false, true } } },
        RuleCase { "DataColumnEnablesBothLists", { { "Check3(3)" } },
            { { "Combo4(3)", true, true }, { "Combo4(4)", true, true } } },
        RuleCase { "DataColumnUncheckedDisablesBoth", { { "Check3(3)" }, { "Check3(3)", Act::Uncheck } },
            { { "Combo4(3)", false, true }, { "Combo4(4)", false, true } } },
        RuleCase { "FromZeroChangesNothing", { { "Check3(0)" }, { "Check3(4)" } },
            { { "Combo4(0)", true, true }, { "Check3(4)", true, true } } },
        RuleCase { "IndividualShowsPictureFrames", { { "Option3(1)" } },
            std::vector<Expect>(std::begin(frame6Shown), std::end(frame6Shown)) },
        RuleCase { "AutomaticAgainHidesThem", { { "Option3(1)" }, { "Option3(6)" }, { "Option3(0)" } },
            { { "Frame6(0)", false, false }, { "Frame6(2)", false, false } } },
        RuleCase { "UserPanelSelectedByProgramKeepsThemShown",
            { { "Option3(1)" }, { "Option3(5)", Act::Check } },
            std::vector<Expect>(std::begin(frame6Shown), std::end(frame6Shown)) },
        RuleCase { "ClearingAnOptionRunsNothing", { { "Option3(1)" }, { "Option3(1)", Act::Clear } },
            std::vector<Expect>(std::begin(frame6Shown), std::end(frame6Shown)) },
        RuleCase { "PreviewSwitchShowsFrames", { { "chkUseSeiriPrev" } },
            { { "Frame10", true, true }, { "Frame7", true, true } } },
        RuleCase { "PreviewSwitchOffHidesFrames", { { "chkUseSeiriPrev" }, { "chkUseSeiriPrev" } },
            { { "Frame10", false, false }, { "Frame7", false, false } } },
        RuleCase { "PageButtonBringsItsPage", { { "Option1(2)" } },
            { { "Frame1(2)", true, true }, { "Frame1(0)", true, false }, { "Frame1(5)", true, false } } },
        RuleCase { "SoundSubPage", { { "Option5(0)" } },
            { { "Frame2(0)", true, true }, { "Frame2(1)", true, false } } }),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding the picture frames must not reset what was chosen in them.
TEST(EnablingRules, PictureChoicesSurviveHidingTheirFrames)
{
    frmOption dialog;
    probe(dialog).Option3[1]->click();
    probe(dialog).Option3[2]->click();
    probe(dialog).txtSelectPanel[1]->setText(QStringLiteral("/pictures/on1.bmp"));
    // Back to the built-in panels, which hides the frames; the checks that follow read controls
    // that can't be seen now.
    probe(dialog).Option3[0]->click();
    EXPECT_TRUE(probe(dialog).Option3[2]->isChecked());
    EXPECT_FALSE(probe(dialog).Option3[3]->isChecked());
    EXPECT_EQ(probe(dialog).txtSelectPanel[1]->text(), QStringLiteral("/pictures/on1.bmp"));
    probe(dialog).Option3[1]->click();
    // Choosing individual pictures again brings the frames back.
    EXPECT_FALSE(probe(dialog).Frame6[1]->isHidden());
}

// An exclusive group doesn't let its checked button be unchecked directly, so setOptionValue has
// to get round that and then restore the exclusiveness.
TEST(EnablingRules, ClearedOptionLeavesItsGroupWithoutSelection)
{
    frmOption dialog;
    frmOption::setOptionValue(probe(dialog).Option6[1], false);
    EXPECT_FALSE(probe(dialog).Option6[0]->isChecked());
    EXPECT_FALSE(probe(dialog).Option6[1]->isChecked());
    // The group still works as a group afterwards.
    probe(dialog).Option6[0]->click();
    // Clicking 0 and then 1 must leave 1 alone checked, which holds only if the two still exclude
    // each other.
    probe(dialog).Option6[1]->click();
    EXPECT_FALSE(probe(dialog).Option6[0]->isChecked());
    EXPECT_TRUE(probe(dialog).Option6[1]->isChecked());
}
} // namespace
