// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiCtl_A.h"
#include "controls/ChimeiScroll.h"
#include "controls/ChimeiSurfaces.h"
#include "controls/PropertyStore.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the stop-name control ChimeiCtl_A by its properties, its drawn column and the settings it
// stores. litPixels counts the column's pixels that differ from the current background colour, so
// 0 means blank and tests can tell drawn from cleared without comparing glyphs. Two parameterised
// suites run setters on a new control for each case. The other tests follow a colour change, a
// round trip through PropertyStore, odd stored values and overlong names.
int litPixels(const ChimeiCtl_A& ctl)
{
    const QImage& image = ctl.Picture1->image();
    const QRgb back = colorFromBgr(ctl.BackColor()).rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != back;
    return n;
}

struct SetterCase {
    const char* name;
    std::function<void(ChimeiCtl_A&)> set;
};

class Setter : public ::testing::TestWithParam<SetterCase> { };

TEST_P(Setter, TellsTheHostOnce)
{
    ChimeiCtl_A ctl;
    QSignalSpy changed(&ctl, &ChimeiCtl_A::PropertyChanged);
    GetParam().set(ctl);
    // Ends the test on a wrong count, since at(0) below needs an entry.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(All, Setter,
    ::testing::Values(SetterCase { "BackColor", [](ChimeiCtl_A& c) { c.setBackColor(0x00102030); } },
        SetterCase { "ForeColor", [](ChimeiCtl_A& c) { c.setForeColor(0x00102030); } },
        SetterCase { "Speed", [](ChimeiCtl_A& c) { c.setSpeed(9); } },
        SetterCase { "ScrollStartWait", [](ChimeiCtl_A& c) { c.setScrollStartWait(9); } },
        SetterCase { "Mode", [](ChimeiCtl_A& c) { c.setMode(2); } },
        SetterCase { "Appearance", [](ChimeiCtl_A& c) { c.setAppearance(0); } },
        SetterCase { "FontMode", [](ChimeiCtl_A& c) { c.setFontMode(3); } },
        SetterCase { "FontBold", [](ChimeiCtl_A& c) { c.setFontBold(true); } }));

TEST(ChimeiCtl, BackColorClearsTheColumnAndTheFrame)
{
    ChimeiCtl_A ctl;
    ctl.SetChimei(QStringLiteral("系統設定"));
    // Proves that the name was drawn, so that the 0 further down means cleared and not never
    // drawn.
    ASSERT_GT(litPixels(ctl), 100);
    ctl.setBackColor(0x00204060);
    EXPECT_EQ(ctl.BackColor(), 0x00204060);
    EXPECT_EQ(ctl.Picture2->backColor(), 0x00204060);
    EXPECT_EQ(litPixels(ctl), 0);
    // Colours are stored with red in the lowest byte: 0x00204060 is red 0x60, green 0x40 and blue
    // 0x20.
    EXPECT_EQ(ctl.Picture1->image().pixel(0, 0), qRgb(0x60, 0x40, 0x20));
    // The colour change leaves the column blank, so the name has to be set again to appear.
    ctl.SetChimei(QStringLiteral("系統設定"));
    EXPECT_GT(litPixels(ctl), 100);
}

// value is what is set and look what is read back; 2 reads back as 1. inside is the frame less its
// border on both sides: 37 - 4 = 33 for look 1, 35 - 2 = 33 for look 0.
struct AppearanceCase {
    qint16 value;
    qint16 look;
    QSize frame;
    QSize inside;
};

class AppearanceSetter : public ::testing::TestWithParam<AppearanceCase> { };

TEST_P(AppearanceSetter, ClearsTheColumnAndResizesTheFrame)
{
    const AppearanceCase& c = GetParam();
    ChimeiCtl_A ctl;
    // The starting height is 196, yet the cases for look 1 expect 195: setting the look resizes
    // the frame even where the border keeps its width.
    EXPECT_EQ(ctl.Picture2->geometry(), QRect(0, 0, 37, 196));
    EXPECT_EQ(ctl.Picture2->viewport()->size(), QSize(33, 192));
    ctl.SetChimei(QStringLiteral("駅"));
    ctl.setAppearance(c.value);
    EXPECT_EQ(ctl.Appearance(), c.look);
    EXPECT_EQ(ctl.Picture2->size(), c.frame);
    EXPECT_EQ(ctl.Picture2->viewport()->size(), c.inside);
    EXPECT_EQ(litPixels(ctl), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, AppearanceSetter,
    ::testing::Values(AppearanceCase { 0, 0, { 35, 185 }, { 33, 183 } },
        AppearanceCase { 1, 1, { 37, 195 }, { 33, 191 } },
        AppearanceCase { 2, 1, { 37, 195 }, { 33, 191 } }));

TEST(ChimeiCtl, StoresOnlyWhatDiffersFromTheDefaultsInTheirOrderAndKinds)
{
    ChimeiCtl_A fresh;
    PropertyStore empty;
    fresh.WriteProperties(empty);
    EXPECT_TRUE(empty.isEmpty()) << empty.names().join(',').toStdString();

    ChimeiCtl_A ctl;
    ctl.setBackColor(0x00010203);
    ctl.setForeColor(0x00040506);
    // A negative speed and a wait beyond 16 bits show that the sign and the full width survive
    // storing.
    ctl.setSpeed(-7);
    ctl.setScrollStartWait(70000);
    ctl.setMode(2);
    ctl.setAppearance(0);
    ctl.setFontMode(4);
    ctl.setFontBold(true);
    PropertyStore store;
    ctl.WriteProperties(store);
    EXPECT_EQ(store.names(),
        QStringList({ "BackColor", "ForeColor", "Speed", "ScrollStartWait", "Mode", "Appearance", "FontMode",
            "FontBold" }));
    EXPECT_EQ(store.ReadProperty("Speed", {}).typeId(), QMetaType::Short);
    EXPECT_EQ(store.ReadProperty("ScrollStartWait", {}).typeId(), QMetaType::Int);
    EXPECT_EQ(store.ReadProperty("FontBold", {}).typeId(), QMetaType::Bool);

    // Through the bytes a host keeps, into a new instance.
    const std::optional<PropertyStore> loaded = PropertyStore::load(store.save());
    ASSERT_TRUE(loaded);
    ChimeiCtl_A copy;
    QSignalSpy changed(&copy, &ChimeiCtl_A::PropertyChanged);
    copy.ReadProperties(*loaded);
    // Reading stored properties stays silent, unlike the setters, which each tell the host.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(copy.BackColor(), 0x00010203);
    EXPECT_EQ(copy.Picture2->backColor(), 0x00010203);
    EXPECT_EQ(copy.ForeColor(), 0x00040506);
    EXPECT_EQ(copy.Speed(), -7);
    EXPECT_EQ(copy.ScrollStartWait(), 70000);
    EXPECT_EQ(copy.Mode(), 2);
    EXPECT_EQ(copy.Appearance(), 0);
    EXPECT_EQ(copy.Picture2->size(), QSize(37, 196)) << "reading the border look does not resize";
    EXPECT_EQ(copy.FontMode(), 4);
    EXPECT_TRUE(copy.FontBold());

    PropertyStore again;
    copy.WriteProperties(again);
    // Writing the copy out again must give an equal store, which would also show a property lost
    // on the way in.
    EXPECT_EQ(again, store);
}

TEST(ChimeiCtl, MissingOrOddStoredValuesReadAsDefaultsWithoutHarm)
{
    ChimeiCtl_A ctl;
    ctl.setSpeed(99);
    PropertyStore store;
    // Text that is no number reads as 0, neither the 99 set before nor the 5 given here as the
    // default.
    store.WriteProperty("Speed", QStringLiteral("fast"), QVariant::fromValue<qint16>(5));
    // A number in place of a bool still counts: -1 reads as true.
    store.WriteProperty("FontBold", QVariant::fromValue<qint16>(-1), false);
    ctl.ReadProperties(store);
    EXPECT_EQ(ctl.Speed(), 0);
    // Properties absent from the store take their defaults.
    EXPECT_EQ(ctl.ScrollStartWait(), 1500);
    EXPECT_EQ(ctl.BackColor(), 0x00808080);
    EXPECT_EQ(ctl.ForeColor(), 0x0000BEFF);
    EXPECT_TRUE(ctl.FontBold());
    ctl.SetChimei(QStringLiteral("系統設定"));
    EXPECT_GT(litPixels(ctl), 100);
}

TEST(ChimeiCtl, VeryLongNamesAreCutWithoutHarm)
{
    ChimeiCtl_A ctl;
    ctl.SetChimei(QString(5000, QChar(u'駅')));
    // The column stops at 32,768 px, 1024 steps of 32; 5000 characters at that step would need
    // 160,000.
    EXPECT_EQ(ctl.Picture1->height(), 1024 * 32);
    EXPECT_TRUE(ctl.scroll()->isRunning());
    ctl.SetChimei(QString(3, QChar(0xD83D))); // unpaired surrogates, not in code page 932
    // The short name also ends the scrolling that the long one started.
    EXPECT_FALSE(ctl.scroll()->isRunning());
}

} // namespace
