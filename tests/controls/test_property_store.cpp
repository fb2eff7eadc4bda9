// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/PropertyStore.h"

#include <gtest/gtest.h>

namespace {

// Checks that a property store keeps only values that differ from their defaults, and that its
// saved bytes load back unchanged or not at all. The parameterised test compares a value with its
// default, writes it and reads it back, so the comparison rule and the stored result are tested
// together. Two further tests follow one store through a series of writes, and then through
// saving, loading and damaged input.
QVariant i16(qint16 n)
{
    return QVariant::fromValue<qint16>(n);
}
QVariant i32(qint32 n)
{
    return QVariant::fromValue<qint32>(n);
}
QVariant text(const char* s)
{
    return QString::fromUtf8(s);
}

// Filled by position. The value comes before its default, and same says whether the two count as
// equal and the write is therefore skipped.
struct MatchCase {
    const char* name;
    QVariant value;
    QVariant defaultValue;
    bool same;
};

// Lets gtest print the row's name in place of a dump of its bytes.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultMatch : public ::testing::TestWithParam<MatchCase> { };

// A value that matches its default is not written; any other is, and reads
// back with its kind.
TEST_P(DefaultMatch, DecidesWhatIsWritten)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(PropertyStore::sameValue(c.value, c.defaultValue), c.same);
    PropertyStore store;
    store.WriteProperty(QStringLiteral("P"), c.value, c.defaultValue);
    EXPECT_EQ(store.contains(QStringLiteral("P")), !c.same);
    const QVariant back = store.ReadProperty(QStringLiteral("P"), c.defaultValue);
    // The kind is kept only for a stored value. With 1500 as 32 bits against a 16-bit default
    // nothing is stored, and reading returns the 16-bit default.
    if (!c.same) {
        EXPECT_EQ(back.typeId(), c.value.typeId());
    }
    EXPECT_TRUE(PropertyStore::sameValue(back, c.value));
}

// Numbers compare by value across types, with true equal to -1. Text and Empty do not equal the
// number 0, so "0" is written against a default of 0.
INSTANTIATE_TEST_SUITE_P(PropertyStore, DefaultMatch,
    ::testing::Values(MatchCase { "int16Equal", i16(4), i16(4), true },
        MatchCase { "int16Differs", i16(2), i16(4), false },
        MatchCase { "widthsCompareByValue", i32(1500), i16(1500), true },
        MatchCase { "colour", QVariant::fromValue<quint32>(0x00969696),
            QVariant::fromValue<quint32>(0x00969696), true },
        MatchCase { "boolTrueIsMinusOne", QVariant(true), i16(-1), true },
        MatchCase { "boolFalse", QVariant(false), QVariant(true), false },
        MatchCase { "textZeroIsNotZero", text("0"), i16(0), false },
        MatchCase { "emptyTextIsNotZero", text(""), i16(0), false },
        MatchCase { "emptyIsNotZero", QVariant(), i16(0), false },
        MatchCase { "emptyMatchesEmpty", QVariant(), QVariant(), true },
        MatchCase { "textEqual", text("ＭＳ 明朝"), text("ＭＳ 明朝"), true },
        MatchCase { "doubleEqual", QVariant(2.0), i16(2), true }),
    [](const auto& info) { return info.param.name; });

TEST(PropertyStore, MissingNamesReadAsDefaultAndDefaultsForgetStoredValues)
{
    PropertyStore store;
    EXPECT_EQ(store.ReadProperty(QStringLiteral("Keta"), i16(4)), i16(4));
    store.WriteProperty(QStringLiteral("Keta"), i16(2), i16(4));
    store.WriteProperty(QStringLiteral("Shift"), i16(1), i16(0));
    store.WriteProperty(QStringLiteral("Keta"), i16(3), i16(4)); // rewritten in place
    // Names keep the order of first writing: Keta stays ahead of Shift although it was written
    // again later.
    EXPECT_EQ(store.names(), QStringList({ "Keta", "Shift" }));
    EXPECT_EQ(store.ReadProperty(QStringLiteral("Keta"), i16(4)), i16(3));
    // Writing the default removes the earlier 3. Were it left in place, the next read would return
    // the old value.
    store.WriteProperty(QStringLiteral("Keta"), i16(4), i16(4));
    EXPECT_EQ(store.names(), QStringList({ "Shift" }));
}

TEST(PropertyStore, SavedBytesRoundTripAndDamageIsRefused)
{
    PropertyStore store;
    store.WriteProperty(QStringLiteral("Value"), text("0450"), i16(0));
    store.WriteProperty(QStringLiteral("Shift"), i16(2), i16(0));
    // Empty differs from the default 0, so it is stored as an entry of its own.
    store.WriteProperty(QStringLiteral("Value2"), QVariant(), i16(0));
    store.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue<quint32>(0x00FF0000),
        QVariant::fromValue<quint32>(0x00808080));
    const QByteArray bytes = store.save();
    const auto back = PropertyStore::load(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, store);
    // "0450" must come back as text; as a number it would lose its leading zero.
    EXPECT_EQ(back->ReadProperty(QStringLiteral("Value"), i16(0)).typeId(), QMetaType::QString);
    // A stored Empty reads back as Empty, whereas a missing name would have given the default 0.
    EXPECT_FALSE(back->ReadProperty(QStringLiteral("Value2"), i16(0)).isValid());

    EXPECT_FALSE(PropertyStore::load(QByteArray()));
    EXPECT_FALSE(PropertyStore::load(QByteArray("not a store at all")));
    // Tries every shorter length, so a cut inside any field has to be noticed.
    for (qsizetype cut = 1; cut < bytes.size(); ++cut)
        EXPECT_FALSE(PropertyStore::load(bytes.left(cut))) << cut;
    // One surplus byte is refused too: the data must end exactly where the last entry does.
    EXPECT_FALSE(PropertyStore::load(bytes + QByteArray(1, '\0')));
    // Changing this copy leaves bytes as it was.
    QByteArray huge = bytes;
    huge[6] = '\x7F'; // high byte of the entry count
    EXPECT_FALSE(PropertyStore::load(huge));
}

} // namespace
