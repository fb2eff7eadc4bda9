// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/M_Degit.h"
#include "controls/PropertyStore.h"
#include "platform/gui/ColorRef.h"
#include "platform/dialogs/Dlg100.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QVariant i16(qint16 n)
{
    // Names the type, since a bare number would become an int in the variant and the cell keeps
    // the type it is given.
    return QVariant::fromValue<qint16>(n);
}

// A cell showing 12 whose Shift was changed without a redraw: a setter that
// redraws shows "12 ", one that does not leaves "12".
struct SetterCase {
    // Serves three ends: the test's name, its printed form, and the property name expected in the
    // signal.
    const char* name;
    std::function<void(M_Degit&)> set;
    bool redraws;
};

// GoogleTest finds this by its parameter type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << c.name;
}

class Setter : public ::testing::TestWithParam<SetterCase> { };

TEST_P(Setter, RedrawsOrNotAndNotifiesTheHost)
{
    const SetterCase& c = GetParam();
    M_Degit cell;
    cell.setValue(i16(12));
    cell.setShift(1);
    ASSERT_EQ(cell.shownText(), QStringLiteral("12"));
    // Connected after the preparation, so the setter under test must account for exactly one
    // signal.
    QSignalSpy changed(&cell, &M_Degit::PropertyChanged);
    c.set(cell);
    EXPECT_EQ(cell.shownText(), c.redraws ? QStringLiteral("12 ") : QStringLiteral("12"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QString::fromLatin1(c.name));
}

// Several rows assign what the cell already has, such as Shift 1, Keta 4 and Value 12, and still
// expect the signal, and the redraw where there is one. The host is thus told of each assignment,
// not just of changes. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(M_Degit, Setter,
    ::testing::Values(
        SetterCase { "BaseForeColor", [](M_Degit& d) { d.setBaseForeColor(0x00112233); }, true },
        SetterCase { "DegitForeColor", [](M_Degit& d) { d.setDegitForeColor(0x00112233); }, true },
        SetterCase { "FillZero", [](M_Degit& d) { d.setFillZero(0); }, false },
        SetterCase { "ZeroMode", [](M_Degit& d) { d.setZeroMode(1); }, false },
        SetterCase { "Shift", [](M_Degit& d) { d.setShift(1); }, false },
        SetterCase { "Keta", [](M_Degit& d) { d.setKeta(4); }, true },
        SetterCase { "DegitSize", [](M_Degit& d) { d.setDegitSize(1); }, true },
        SetterCase { "DegitStyle", [](M_Degit& d) { d.setDegitStyle(2); }, true },
        SetterCase { "Value", [](M_Degit& d) { d.setValue(i16(12)); }, true },
        SetterCase { "UserSet", [](M_Degit& d) { d.setUserSet(false); }, false },
        SetterCase { "BackColor", [](M_Degit& d) { d.setBackColor(0x00000000); }, true }),
    [](const auto& info) { return info.param.name; });

struct LimitCase {
    const char* name;
    // Set before the property under test, because the limits for filling and shift depend on it.
    qint16 keta;
    std::function<void(M_Degit&)> set;
    std::function<int(const M_Degit&)> get;
    int stored;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class Limit : public ::testing::TestWithParam<LimitCase> { };

TEST_P(Limit, StoresTheLimitedValue)
{
    const LimitCase& c = GetParam();
    M_Degit cell;
    cell.setKeta(c.keta);
    c.set(cell);
    EXPECT_EQ(c.get(cell), c.stored);
}

// These getters widen to int, so properties of different types can share one function type and one
// table.
const auto fillZero = [](const M_Degit& d) { return int(d.FillZero()); };
const auto zeroMode = [](const M_Degit& d) { return int(d.ZeroMode()); };
const auto shift = [](const M_Degit& d) { return int(d.Shift()); };
const auto keta = [](const M_Degit& d) { return int(d.Keta()); };
const auto degitSize = [](const M_Degit& d) { return int(d.DegitSize()); };
const auto degitStyle = [](const M_Degit& d) { return int(d.DegitStyle()); };

// Not all values out of range are treated alike. Filling is cut to the digit count but keeps a
// negative number; a zero mode above 3 becomes 0 but a negative one is kept; shift is clamped at
// both ends, from 0 to one less than the digits. A digit count of 0 or 16 leaves the cell at 4, an
// unknown size becomes 0, and the style is stored unchecked.
INSTANTIATE_TEST_SUITE_P(M_Degit, Limit,
    ::testing::Values(LimitCase { "fill9", 4, [](M_Degit& d) { d.setFillZero(9); }, fillZero, 4 },
        LimitCase { "fill3", 4, [](M_Degit& d) { d.setFillZero(3); }, fillZero, 3 },
        LimitCase { "fillNegativeKept", 4, [](M_Degit& d) { d.setFillZero(-3); }, fillZero, -3 },
        LimitCase { "mode3", 4, [](M_Degit& d) { d.setZeroMode(3); }, zeroMode, 3 },
        LimitCase { "mode4", 4, [](M_Degit& d) { d.setZeroMode(4); }, zeroMode, 0 },
        LimitCase { "modeNegativeKept", 4, [](M_Degit& d) { d.setZeroMode(-2); }, zeroMode, -2 },
        LimitCase { "shift7", 4, [](M_Degit& d) { d.setShift(7); }, shift, 3 },
        LimitCase { "shiftNegative", 4, [](M_Degit& d) { d.setShift(-2); }, shift, 0 },
        LimitCase { "shiftOneDigit", 1, [](M_Degit& d) { d.setShift(1); }, shift, 0 },
        LimitCase { "keta0", 4, [](M_Degit& d) { d.setKeta(0); }, keta, 4 },
        LimitCase { "keta16", 4, [](M_Degit& d) { d.setKeta(16); }, keta, 4 },
        LimitCase { "keta15", 4, [](M_Degit& d) { d.setKeta(15); }, keta, 15 },
        LimitCase { "keta1", 4, [](M_Degit& d) { d.setKeta(1); }, keta, 1 },
        LimitCase { "size3", 4, [](M_Degit& d) { d.setDegitSize(3); }, degitSize, 3 },
        LimitCase { "size7", 4, [](M_Degit& d) { d.setDegitSize(7); }, degitSize, 0 },
        LimitCase { "sizeNegative", 4, [](M_Degit& d) { d.setDegitSize(-1); }, degitSize, 0 },
        LimitCase { "styleUnchecked", 4, [](M_Degit& d) { d.setDegitStyle(9); }, degitStyle, 9 }),
    [](const auto& info) { return info.param.name; });

struct SizeCase {
    qint16 keta;
    qint16 degitSize;
    QSize size;
};

class Resize : public ::testing::TestWithParam<SizeCase> { };

TEST_P(Resize, FollowsTheSizeTable)
{
    const SizeCase& c = GetParam();
    M_Degit cell;
    cell.setDegitSize(c.degitSize);
    cell.setKeta(c.keta);
    EXPECT_EQ(cell.size(), c.size);
    // The surface has to follow the widget, or the digits would be drawn on a picture of the old
    // size.
    EXPECT_EQ(cell.surface().size(), c.size);
}

// The width is the digit count times a digit width: 13, 17, 19 and 11 px for sizes 0 to 3, so 4
// digits of size 1 give 68. Size 7 counts as 0, and a digit count of 0 leaves the 4 digits in
// place.
INSTANTIATE_TEST_SUITE_P(M_Degit, Resize,
    ::testing::Values(SizeCase { 2, 3, { 22, 15 } }, SizeCase { 4, 7, { 52, 20 } },
        SizeCase { 4, 1, { 68, 26 } }, SizeCase { 3, 2, { 57, 29 } }, SizeCase { 15, 0, { 195, 20 } },
        SizeCase { 0, 1, { 68, 26 } }));

TEST(M_DegitLifecycle, StartsBlankWithTheDesignedState)
{
    M_Degit cell;
    EXPECT_EQ(cell.size(), QSize(52, 20));
    EXPECT_EQ(cell.Keta(), 4);
    // The type is checked besides the number, since an empty variant would also read as 0.
    EXPECT_EQ(cell.Value().typeId(), QMetaType::Short);
    EXPECT_EQ(cell.Value().toInt(), 0);
    EXPECT_TRUE(cell.UserSet());
    EXPECT_TRUE(cell.DegitBold());
    EXPECT_EQ(cell.DegitCharExtra(), 0);
    // Until the first redraw only the background shows.
    const QImage surface = cell.surface();
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            ASSERT_EQ(surface.pixel(x, y), rgbFromBgr(M_Degit::kDefaultBackColor)) << x << "," << y;
}

TEST(M_DegitValue, IsKeptExactlyAsGiven)
{
    M_Degit cell;
    // Filling changes the digits shown, so this makes sure that the padding does not find its way
    // into the stored value.
    cell.setFillZero(3);
    for (const QVariant& v : { QVariant(), i16(-1), QVariant::fromValue<qint32>(70000), QVariant(2.5),
             QVariant(QStringLiteral("00")), QVariant(QString()) }) {
        cell.setValue(v);
        // Checked apart from equality, because QVariant can call two numbers of different types
        // equal.
        EXPECT_EQ(cell.Value().typeId(), v.typeId());
        EXPECT_EQ(cell.Value(), v);
    }
}

TEST(M_DegitReset, LightsOrBlanksAndKeepsTheSettings)
{
    M_Degit cell;
    cell.setValue(i16(120));
    cell.setShift(1);
    cell.setZeroMode(2);
    cell.setFillZero(3);

    cell.ResetDegit(true);
    // One 8 for each of the 4 digits. The shift of 1 and the filling of 3 leave no trace in the
    // text although both are kept.
    EXPECT_EQ(cell.shownText(), QStringLiteral("8888"));
    EXPECT_EQ(cell.Value(), QVariant(QStringLiteral("8888")));
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.ZeroMode(), 2);
    EXPECT_EQ(cell.FillZero(), 3);

    cell.ResetDegit(false);
    EXPECT_EQ(cell.shownText(), QString());
    // Blanking leaves an empty text in Value, not an invalid variant and not the earlier number.
    EXPECT_EQ(cell.Value().typeId(), QMetaType::QString);
    EXPECT_EQ(cell.Value().toString(), QString());
    EXPECT_EQ(cell.Shift(), 1);

    // The restored settings show at the next assignment.
    cell.setValue(i16(5));
    // The 5 is filled to three digits, "005", and the shift of 1 then adds one blank on the right.
    EXPECT_EQ(cell.shownText(), QStringLiteral("005 "));
}

TEST(M_DegitProperties, DefaultsAreNotWrittenAndChangesRoundTrip)
{
    M_Degit fresh;
    PropertyStore empty;
    // Writes each property together with its default and the store drops those that are equal, so
    // an untouched cell leaves nothing behind.
    fresh.WriteProperties(empty);
    EXPECT_TRUE(empty.isEmpty()) << empty.names().join(u',').toStdString();

    M_Degit cell;
    cell.setDegitForeColor(0x000000FF);
    cell.setKeta(2);
    cell.setZeroMode(3);
    cell.setValue(QStringLiteral("0"));
    cell.setUserSet(false);
    cell.setBackColor(0x00102030);
    PropertyStore store;
    cell.WriteProperties(store);
    // The order is that of WriteProperties and not of the setter calls above: Keta was set before
    // ZeroMode but comes after it. Shift and FillZero are absent because they still have their
    // defaults.
    EXPECT_EQ(store.names(),
        QStringList({ "DegitForeColor", "ZeroMode", "Keta", "Value", "UserSet", "BackColor" }));

    M_Degit copy;
    copy.ReadProperties(store);
    EXPECT_EQ(copy.DegitForeColor(), 0x000000FFu);
    EXPECT_EQ(copy.Keta(), 2);
    EXPECT_EQ(copy.ZeroMode(), 3);
    EXPECT_EQ(copy.Value().typeId(), QMetaType::QString); // a stored text stays a text
    EXPECT_FALSE(copy.UserSet());
    EXPECT_EQ(copy.BackColor(), 0x00102030u);
    EXPECT_EQ(copy.BaseForeColor(), M_Degit::kDefaultBaseForeColor);
    // Reading neither resizes nor redraws; the stored background clears the surface.
    EXPECT_EQ(copy.size(), QSize(52, 20));
    // The text "0" was read into Value but has not been drawn. The size above is still that of 4
    // digits, although Keta is now 2.
    EXPECT_EQ(copy.shownText(), QString());
    EXPECT_EQ(copy.surface().pixel(26, 10), rgbFromBgr(0x00102030));
}

TEST(M_DegitProperties, StoredValuesAreTakenWithoutLimitsAndDamageReadsAsDefault)
{
    PropertyStore store;
    // Goes straight into the store, past the limits of the setters, so it can hold numbers that
    // setKeta and setShift would not accept.
    store.WriteProperty(QStringLiteral("Keta"), i16(40), i16(4));
    store.WriteProperty(QStringLiteral("Shift"), i16(-5), i16(0));
    store.WriteProperty(QStringLiteral("ZeroMode"), QStringLiteral("junk"), i16(0));
    store.WriteProperty(QStringLiteral("FillZero"), QVariant::fromValue<qint32>(100000), i16(0));
    M_Degit cell;
    cell.ReadProperties(store);
    EXPECT_EQ(cell.Keta(), 40);
    EXPECT_EQ(cell.Shift(), -5);
    // Text that is no number falls back to the default, and so does the filling of 100000, which
    // does not fit in 16 bits. The digit count of 40 does fit and is therefore kept.
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.FillZero(), 0);
    cell.setValue(i16(7)); // draws 40 positions into 52 px without trouble
    // The shift of -5 adds no blanks and takes nothing off the text.
    EXPECT_EQ(cell.shownText(), QStringLiteral("7"));
}

TEST(M_DegitEvents, DoubleClickCarriesTheIndex)
{
    M_Degit cell;
    cell.setIndex(12);
    cell.show();
    QSignalSpy clicked(&cell, &M_Degit::DblClick);
    QTest::mouseDClick(&cell, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the index given to the cell, so a host with many cells can tell them
    // apart by it.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 12);
}

TEST(M_DegitSettingsDialog, AcceptedValuesAreStoredAndShown)
{
    M_Degit cell;
    cell.setValue(i16(5));
    QSignalSpy changed(&cell, &M_Degit::PropertyChanged);
    // Arranged before ShowSetDlg, which returns once the dialog has been closed.
    whenShown<Dlg100>([](Dlg100* dialog) {
        Dlg100& d = *dialog;
        d.optZeroMode[3]->setChecked(true);
        d.spnShift->setValue(1);
        d.spnFillZero->setValue(3);
        d.accept();
    });
    EXPECT_EQ(cell.ShowSetDlg(), 1);
    EXPECT_EQ(cell.ZeroMode(), 3);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.FillZero(), 3);
    EXPECT_EQ(cell.shownText(), QStringLiteral("005 "));
    // The dialog stores its three values without the signals that the setters send. A host learns
    // of the change from the return value 1.
    EXPECT_EQ(changed.count(), 0);
}

TEST(M_DegitSettingsDialog, CancelKeepsTheValuesButRedraws)
{
    M_Degit cell;
    cell.setValue(i16(5));
    cell.setShift(2); // not drawn yet
    whenShown<Dlg100>([](Dlg100* dialog) {
        Dlg100& d = *dialog;
        // Differs from the stored shift of 2, so the check after the call shows that the cancelled
        // entry was thrown away.
        d.spnShift->setValue(0);
        d.reject();
    });
    EXPECT_EQ(cell.ShowSetDlg(), 0);
    EXPECT_EQ(cell.Shift(), 2);
    // The shift of 2 set before the dialog was still waiting to be drawn. Closing the dialog
    // redraws even on cancel, so its two blanks now appear.
    EXPECT_EQ(cell.shownText(), QStringLiteral("5  "));
}

} // namespace
