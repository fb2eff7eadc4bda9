// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the digit cell and the stop-name
// display, whose characters are pictures.
#include "controls/ChimeiCtl_A.h"
#include "controls/ControlAccessibility.h"
#include "controls/M_Degit.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

namespace {

// A cell's padded text and what is read aloud for it. Both literals end in a null, which
// fromUtf16() needs to find their length.
struct SpokenCase {
    const char16_t* shown;
    const char16_t* spoken;
};

// Padding is dropped and a number gets the unit: "0160" reads 160円, while "   0" keeps its one
// digit. A cell with nothing but spaces reads 空白, and letters stay without a unit.
TEST(SpokenCell, IsTheFareWithItsUnitOrBlank)
{
    const SpokenCase cases[] = {
        { u" 160", u"160円" }, { u"0160", u"160円" }, // zero filling is not read
        { u"   0", u"0円" }, { u"    ", u"空白" }, { u"", u"空白" }, { u"  -1", u"-1円" },
        { u"  AB", u"AB" }, // a text, not an amount
    };
    for (const SpokenCase& c : cases)
        EXPECT_EQ(ControlAccessibility::spokenCell(QString::fromUtf16(c.shown), QStringLiteral("円")),
            QString::fromUtf16(c.spoken))
            << QString::fromUtf16(c.shown).toStdString();
}

class ControlAccessibility_ : public ::testing::Test {
protected:
    // Installed before the first node is asked for: Qt keeps the node it made for an object and
    // would go on using a default one.
    static void SetUpTestSuite() { QAccessible::installFactory(ControlAccessibility::create); }
    static void TearDownTestSuite() { QAccessible::removeFactory(ControlAccessibility::create); }

    static QString textOf(QObject* object)
    {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
        // A missing node or text interface gets its own words, so that it cannot pass for an empty
        // text.
        if (!node || !node->textInterface())
            return QStringLiteral("(no text)");
        return node->textInterface()->text(0, node->textInterface()->characterCount());
    }
};

TEST_F(ControlAccessibility_, ACellReadsWhatItShowsUnderItsName)
{
    M_Degit cell;
    cell.setKeta(4);
    cell.setAccessibleName(QStringLiteral("3番"));
    cell.setAccessibleUnit(QStringLiteral("円"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&cell);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::StaticText);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("3番"));
    EXPECT_EQ(textOf(&cell), QStringLiteral("空白"));
    cell.setValue(160);
    EXPECT_EQ(textOf(&cell), QStringLiteral("160円"));
    cell.ResetDegit(true); // the lamp test lights every segment
    EXPECT_EQ(textOf(&cell), QStringLiteral("8888円"));
    // Ending the lamp test leaves the cell blank; the 160 does not come back.
    cell.ResetDegit(false);
    EXPECT_EQ(textOf(&cell), QStringLiteral("空白"));
}

TEST_F(ControlAccessibility_, TheStopNameDisplayReadsItsNameThoughHidden)
{
    ChimeiCtl_A display;
    display.hide();
    display.SetChimei(QStringLiteral("市役所前"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&display);
    ASSERT_NE(node, nullptr);
    // The widget is hidden, but its node must not say so, or a screen reader may pass it over.
    EXPECT_FALSE(node->state().invisible);
    EXPECT_EQ(textOf(&display), QStringLiteral("市役所前"));
    // A new background clears the column, and the name with it.
    display.setBackColor(0x000000);
    // Empty rather than "(no text)": the text interface is still there.
    EXPECT_EQ(textOf(&display), QString());
}

} // namespace
