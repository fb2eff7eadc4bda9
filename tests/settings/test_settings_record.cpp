// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsRecord.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The file written by hand, one field after the other in file order, next to
// the record it stands for. With marked, field k (from 0) gets a value of its
// own, so a field in the wrong place or of the wrong width shows; only the
// first `limit` fields are marked, the rest keep what the record holds.
struct Reference {
    // The record is taken by value because build() writes the marked values into it while it
    // appends the bytes; afterwards rec and bytes describe the same content. The default limit of
    // 1 << 30 lies far above the number of fields, so with mark alone the limit never bites.
    explicit Reference(SettingsRecord start, bool mark = false, int limit = 1 << 30)
        : rec(std::move(start))
        , marked(mark)
        , markLimit(limit)
    {
        build();
    }

    SettingsRecord rec;
    QByteArray bytes;
    // Runs parallel to names: entry k is the exclusive end of field k, which is also the start of
    // field k + 1.
    std::vector<qsizetype> ends; // offset after each field
    std::vector<const char*> names;

    // Name of the field that holds byte offset `at`.
    const char* fieldAt(qsizetype at) const
    {
        // The ends rise strictly, since even an empty text writes its 2-byte count, so the first
        // end above the offset belongs to the field wanted. With an empty FareDir, whose end is 2,
        // offset 1 gives FareDir and offset 2 gives TapeDir.
        for (size_t k = 0; k < ends.size(); ++k)
            if (at < ends[k])
                return names[k];
        return "(past the end)";
    }

private:
    bool marked;
    int markLimit;
    int field = 0;

    // Must be asked before the field is written, because end() moves the field index on.
    bool markThis() { return marked && field < markLimit; }
    // T fixes the width in the file, and the conversion makes the bytes little-endian on any host.
    // Callers name T explicitly, so an int such as the literal 40 still takes 2 bytes.
    template <class T> void put(T value, const char* name)
    {
        char le[sizeof(T)];
        qToLittleEndian(value, le);
        bytes.append(le, sizeof(T));
        end(name);
    }
    void end(const char* name)
    {
        ends.push_back(bytes.size());
        names.push_back(name);
        ++field;
    }
    // Checks, flags and indices alike: 16 bits; marked values alternate in sign.
    void i16(qint16& f, const char* name)
    {
        // Field 2 gets 3 and field 3 would get -4. No marked value is zero, so a field that was
        // skipped cannot pass for a marked one.
        if (markThis())
            f = qint16(field % 2 ? -(field + 1) : field + 1);
        put<qint16>(f, name);
    }
    void colour(quint32& f, const char* name)
    {
        // The factor differs per field: field 3, SeiriColorOff, gets 4 times the base, 0x0004080C.
        // Its bytes differ from each other, so a wrong byte order shows as well.
        if (markThis())
            f = 0x00010203u * quint32(field + 1);
        put<quint32>(f, name);
    }
    void i32(qint32& f, const char* name)
    {
        // Multiples of 70000 do not fit in 16 bits, so a field handled with half its width loses
        // its value.
        if (markThis())
            f = (field % 2 ? -70000 : 70000) * (field + 1);
        put<qint32>(f, name);
    }
    // Marked texts mix full-width and ASCII: 2 bytes per kana, 1 per digit.
    void text(QString& f, const char* name)
    {
        // Field 0 becomes 運賃0, which is 5 bytes after its count, and field 16 becomes 運賃16, which
        // is 6. The lengths therefore differ from the numbers of characters, 3 and 4.
        if (markThis())
            f = QStringLiteral("運賃") + QString::number(field);
        // Encoded by hand, so that the expected bytes do not come from the converter the program
        // uses.
        QByteArray cp932;
        for (QChar c : f)
            if (c.unicode() < 0x80)
                cp932 += char(c.unicode());
            else if (c == u'運')
                cp932 += "\x89\x5E";
            else if (c == u'賃')
                cp932 += "\x92\xC0";
            else
                ADD_FAILURE() << "reference knows only ASCII, 運 and 賃";
        // The count is in bytes, not characters. put() closes the field right after the count, so
        // the recorded end is moved below to take in the text; count and text are one field, and a
        // cut inside the text loses both.
        put<quint16>(quint16(cp932.size()), name);
        bytes += cp932;
        ends.back() = bytes.size();
    }

    void build()
    {
        // The order of the calls from here on is the file layout. Moving one shifts the offset of
        // every later field and also changes the marked values, which depend on the field index.
        auto& d = rec.DataFolders;
        text(d.FareDir, "FareDir");
        text(d.TapeDir, "TapeDir");
        auto& p = rec.PanelSettings;
        i16(p.UseSeiriNum, "UseSeiriNum");
        colour(p.SeiriColorOff, "SeiriColorOff");
        colour(p.SeiriColorOn1, "SeiriColorOn1");
        colour(p.SeiriColorOn2, "SeiriColorOn2");
        i16(p.NumberingStyle, "NumberingStyle");
        i16(p.SeiriZeroFill, "SeiriZeroFill");
        i16(p.PanelAuto, "PanelAuto");
        i16(p.PanelIndividual, "PanelIndividual");
        i16(p.OffBuiltIn, "OffBuiltIn");
        i16(p.OffUser, "OffUser");
        i16(p.On1BuiltIn, "On1BuiltIn");
        i16(p.On1User, "On1User");
        i16(p.On2BuiltIn, "On2BuiltIn");
        i16(p.On2User, "On2User");
        text(p.OffPanelFile, "OffPanelFile");
        text(p.On1PanelFile, "On1PanelFile");
        text(p.On2PanelFile, "On2PanelFile");
        auto& g = rec.DegitSettings;
        colour(g.DegitBackColor, "DegitBackColor");
        colour(g.DegitUnlitColor, "DegitUnlitColor");
        colour(g.DegitLitColor, "DegitLitColor");
        i16(g.InfoStopOn, "InfoStopOn");
        i16(g.InfoStopCell, "InfoStopCell");
        i16(g.InfoStopFromZero, "InfoStopFromZero");
        i16(g.InfoSeiriOn, "InfoSeiriOn");
        i16(g.InfoSeiriCell, "InfoSeiriCell");
        i16(g.InfoRouteOn, "InfoRouteOn");
        i16(g.InfoRouteCell, "InfoRouteCell");
        i16(g.InfoDataOn, "InfoDataOn");
        i16(g.InfoDataColumn, "InfoDataColumn");
        i16(g.InfoDataCell, "InfoDataCell");
        auto& c = rec.ChimeiSettings;
        colour(c.ChimeiBackColor, "ChimeiBackColor");
        colour(c.ChimeiForeColor, "ChimeiForeColor");
        i16(c.ChimeiFontMode, "ChimeiFontMode");
        i16(c.ChimeiBold, "ChimeiBold");
        auto& s = rec.SoundSettings;
        text(s.RouteSetSound, "RouteSetSound");
        text(s.ResetSound, "ResetSound");
        i16(s.StepAlways, "StepAlways");
        i16(s.StepByColumn, "StepByColumn");
        i16(s.StepSync, "StepSync");
        i16(s.StepAsync, "StepAsync");
        text(s.StepSound, "StepSound");
        i16(s.StepColumn, "StepColumn");
        text(s.StepSound1, "StepSound1");
        text(s.StepSound2, "StepSound2");
        text(s.StepSound3, "StepSound3");
        i16(s.TapeAlways, "TapeAlways");
        i16(s.TapeByFlag, "TapeByFlag");
        i16(s.TapeSync, "TapeSync");
        i16(s.TapeAsync, "TapeAsync");
        text(s.TapeSound, "TapeSound");
        text(s.TapeSound1, "TapeSound1");
        text(s.TapeSound2, "TapeSound2");
        text(s.TapeSound3, "TapeSound3");
        auto& v = rec.PreviewSettings;
        i16(v.UseSeiriPrev, "UseSeiriPrev");
        text(v.SeiriPlgPath, "SeiriPlgPath");
        i16(v.DateAtPrint, "DateAtPrint");
        i16(v.DateAtRouteSet, "DateAtRouteSet");
        i16(v.DateFixed, "DateFixed");
        text(v.FixedDate, "FixedDate");
        auto& k = rec.ConsoleState;
        i16(k.FrameMode, "FrameMode");
        i32(k.ScrollSpeed, "ScrollSpeed");
        i32(k.ScrollWait, "ScrollWait");
        i16(k.LateNight, "LateNight");
        i16(k.PreviewOpen, "PreviewOpen");
        i32(k.CtlLeft, "CtlLeft");
        i32(k.CtlTop, "CtlTop");
        i32(rec.PanelPosition.PanelLeft, "PanelLeft");
        i32(rec.PanelPosition.PanelTop, "PanelTop");
        // These entries share one name but have their own field index, so each gets its own marked
        // colour.
        for (quint32& custom : rec.CustomColors)
            colour(custom, "CustomColors");
        // The count is always written as 40, whatever the record holds.
        if (!marked || field < markLimit)
            rec.DegitCount = 40;
        // Goes straight to put(), so the count is not marked, yet it still uses up a field index.
        // The condition above leaves DegitCount as it was when a limited record ends before this
        // field.
        put<qint16>(40, "DegitCount");
        // Each cell takes 3 values of 2 bytes, 6 bytes in all; the 40 cells make up the last 240
        // bytes of the file.
        for (DegitProp& cell : rec.DegitProps) {
            i16(cell.Shift, "Shift");
            i16(cell.ZeroMode, "ZeroMode");
            i16(cell.FillZero, "FillZero");
        }
    }
};

// Reports the first differing byte with the name of its field and then stops, since one shifted
// field would make nearly everything after it differ too.
void expectSameBytes(const QByteArray& actual, const Reference& expected)
{
    // Equal sizes are what allows the loop to index both arrays. A failed ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_EQ(actual.size(), expected.bytes.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        if (actual[i] != expected.bytes[i]) {
            ADD_FAILURE() << "first difference at byte " << i << ", in " << expected.fieldAt(i);
            return;
        }
}

SettingsRecord markedRecord()
{
    return Reference(SettingsRecord {}, true).rec;
}

TEST(SettingsRecordBytes, EveryTextEmptyIs478BytesFieldByField)
{
    SettingsRecord rec = SettingsRecord::defaults(QDate(2024, 2, 29));
    // The defaults fill in the date as text, so it has to be cleared to get a record whose texts
    // are all empty.
    rec.PreviewSettings.FixedDate.clear();
    const Reference ref(rec);
    EXPECT_EQ(ref.bytes.size(), 478);
    expectSameBytes(serializeSettings(rec), ref);
}

TEST(SettingsRecordBytes, OnlyTheDateTextIs488Bytes)
{
    const SettingsRecord rec = SettingsRecord::defaults(QDate(2024, 2, 29));
    const Reference ref(rec);
    const QByteArray bytes = serializeSettings(rec);
    // The 478 bytes of the empty record already hold the count of the date; its 10 ASCII
    // characters add 10.
    EXPECT_EQ(bytes.size(), 488);
    expectSameBytes(bytes, ref);
    // The length 12 is given because the high byte of the count is zero and would otherwise end
    // the string: 2 bytes of count and 10 of text. The literal is split so that the digits of the
    // year are not read as part of the \x00 escape.
    EXPECT_TRUE(bytes.contains(QByteArray("\x0A\x00"
                                          "2024/02/29",
        12)));
}

TEST(SettingsRecordBytes, EveryFieldHasItsPlaceAndWidth)
{
    const Reference ref(SettingsRecord {}, true);
    expectSameBytes(serializeSettings(ref.rec), ref);
    // The first cell's element starts 2 bytes after the count.
    const qsizetype count = ref.bytes.size() - 240 - 2;
    // The last 240 bytes are the cells and the 2 before them the count, so size - 242 is the
    // offset of its first byte.
    EXPECT_EQ(ref.fieldAt(count), std::string("DegitCount"));
    EXPECT_EQ(ref.fieldAt(count + 2), std::string("Shift"));
}

TEST(SettingsRecordBytes, ReadingGivesBackWhatWasWritten)
{
    const SettingsRecord rec = markedRecord();
    SettingsReadResult result;
    const QByteArray bytes = serializeSettings(rec);
    // Equality covers DegitCount too. It holds because build() put 40 into the marked record, the
    // number that is written.
    EXPECT_EQ(parseSettings(bytes, &result), rec);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, bytes.size());
    // Whatever follows the last field is not part of the record.
    EXPECT_EQ(parseSettings(bytes + QByteArray(100, '\x7F')), rec);
}

TEST(SettingsRecordBytes, TheCellCountIsReadButAlwaysWrittenAs40)
{
    SettingsRecord rec = markedRecord();
    QByteArray bytes = serializeSettings(rec);
    const qsizetype count = bytes.size() - 240 - 2;
    // Patches the count inside the finished bytes, since the writer would not produce a 7. The
    // reader hands the 7 on but still fills the cells behind it, and writing the record again
    // restores 40.
    qToLittleEndian<qint16>(7, bytes.data() + count);
    SettingsRecord back = parseSettings(bytes);
    EXPECT_EQ(back.DegitCount, 7);
    EXPECT_EQ(back.DegitProps, rec.DegitProps);
    EXPECT_EQ(serializeSettings(back), serializeSettings(rec));
}

// A file cut short at any byte reads the fields it holds whole; the field it
// cuts and every later one stay zero or empty.
TEST(SettingsRecordBytes, AFileCutShortReadsItsWholeFields)
{
    const Reference full(SettingsRecord {}, true);
    // The upper bound is included, so the last round reads the uncut file, the one length for
    // which complete must be true.
    for (qsizetype length = 0; length <= full.bytes.size(); ++length) {
        // Counts the fields that end at or before the cut. Field 0 is 2 + 5 = 7 bytes long, so
        // lengths 0 to 6 give none and length 7 gives one, with 7 bytes consumed.
        int whole = 0;
        while (whole < int(full.ends.size()) && full.ends[size_t(whole)] <= length)
            ++whole;
        SettingsReadResult result;
        const SettingsRecord got = parseSettings(QByteArrayView(full.bytes).first(length), &result);
        // With the limit set to the number of whole fields, the reference marks exactly those and
        // leaves the rest of the empty record untouched, which is what the reader must return.
        ASSERT_EQ(got, Reference(SettingsRecord {}, true, whole).rec) << "cut at " << length;
        ASSERT_EQ(result.consumed, whole ? full.ends[size_t(whole - 1)] : 0) << "cut at " << length;
        ASSERT_EQ(result.complete, length == full.bytes.size());
    }
}

TEST(SettingsRecordBytes, ACountPastTheEndStopsTheReading)
{
    // The literal is split because a, b and c are hex digits and would be drawn into the escape
    // before them. The second count claims 65535 bytes where 3 are left.
    QByteArray bytes("\x03\x00"
                     "abc"
                     "\xFF\xFF"
                     "xyz",
        10);
    SettingsReadResult result;
    const SettingsRecord got = parseSettings(bytes, &result);
    EXPECT_EQ(got.DataFolders.FareDir, QStringLiteral("abc"));
    EXPECT_TRUE(got.DataFolders.TapeDir.isEmpty());
    // The three bytes left over must not be taken for the fields after the bad text.
    EXPECT_EQ(got.PanelSettings.UseSeiriNum, 0);
    // 2 bytes of count and 3 of text. The count that could not be satisfied is not reckoned as
    // consumed.
    EXPECT_EQ(result.consumed, 5);
    EXPECT_FALSE(result.complete);
}

TEST(SettingsRecordBytes, RandomBytesNeverReadPastTheirEnd)
{
    // A fixed seed makes a failing round repeatable.
    QRandomGenerator random(4040);
    for (int round = 0; round < 500; ++round) {
        // bounded() excludes its limit, so lengths run from 0 to 1199, on both sides of the size
        // of an empty record.
        QByteArray bytes(random.bounded(1200), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        // Small counts make the reader go deep into the record.
        for (qsizetype i = 1; i < bytes.size(); i += 7)
            bytes[i] = 0;
        SettingsReadResult result;
        parseSettings(bytes, &result);
        ASSERT_LE(result.consumed, bytes.size());
        // A complete record can be longer than the empty one through its texts, but not shorter.
        if (result.complete) {
            ASSERT_GE(result.consumed, SettingsRecord::kEmptyFileSize);
        }
    }
}

// The expected bytes leave out the 2 bytes of the count itself.
struct TextCase {
    const char* name;
    QString text;
    int expectedBytes;
};

class SettingsTextWidth : public ::testing::TestWithParam<TextCase> { };

TEST_P(SettingsTextWidth, CountsBytesInCodePage932)
{
    SettingsRecord rec;
    rec.DataFolders.FareDir = GetParam().text;
    const QByteArray bytes = serializeSettings(rec);
    // FareDir is the first field of the file, so its count is the first 2 bytes.
    const int count = qFromLittleEndian<quint16>(bytes.constData());
    EXPECT_EQ(count, GetParam().expectedBytes);
    // 478 already includes the count of every text, so just the bytes of this one text are added.
    EXPECT_EQ(bytes.size(), 478 + count);
    // A text cut to fit ends on a whole character.
    const QString back = parseSettings(bytes).DataFolders.FareDir;
    EXPECT_TRUE(GetParam().text.startsWith(back));
}

// The 16-bit count allows 65535 bytes. 32768 full-width characters need 65536, so one is dropped
// whole and 65534 remain. In the mixed case 1 + 32767 * 2 fills the 65535 exactly, and the final b
// no longer fits. Half-width kana take 1 byte each, hence 5.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsTextWidth,
    ::testing::Values(TextCase { "ascii", QStringLiteral("C:\\Fare\\"), 8 },
        TextCase { "twoFullWidth", QStringLiteral("運賃"), 4 },
        TextCase { "halfWidthKana", QStringLiteral("ｽｸﾛｰﾙ"), 5 },
        TextCase { "longestAscii", QString(65535, u'a'), 65535 },
        TextCase { "tooLongAscii", QString(70000, u'a'), 65535 },
        TextCase { "tooLongWideCutOnACharacter", QString(32768, u'運'), 65534 },
        TextCase { "tooLongMixedDropsTheLast",
            QStringLiteral("a") + QString(32767, u'運') + QStringLiteral("b"), 65535 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
