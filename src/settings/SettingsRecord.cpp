// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsRecord.h"

#include "platform/base/Cp932.h"

#include <QtEndian>

#include <type_traits>

namespace {

// The one list of the fields in file order, walked by the writer and the
// reader alike so that the two cannot drift apart. R is SettingsRecord or
// const SettingsRecord; the visitor takes QString, qint16, quint32 and qint32.
template <class R, class V> void walkFields(R& r, V& v)
{
    // References, so that the reader's assignments reach the record itself. The order of the calls
    // is the file layout: fields carry no tag, and moving or inserting one shifts the meaning of
    // all bytes after it.
    auto& folders = r.DataFolders;
    v(folders.FareDir);
    v(folders.TapeDir);

    auto& panel = r.PanelSettings;
    v(panel.UseSeiriNum);
    v(panel.SeiriColorOff);
    v(panel.SeiriColorOn1);
    v(panel.SeiriColorOn2);
    v(panel.NumberingStyle);
    v(panel.SeiriZeroFill);
    v(panel.PanelAuto);
    v(panel.PanelIndividual);
    v(panel.OffBuiltIn);
    v(panel.OffUser);
    v(panel.On1BuiltIn);
    v(panel.On1User);
    v(panel.On2BuiltIn);
    v(panel.On2User);
    v(panel.OffPanelFile);
    v(panel.On1PanelFile);
    v(panel.On2PanelFile);

    auto& degit = r.DegitSettings;
    v(degit.DegitBackColor);
    v(degit.DegitUnlitColor);
    v(degit.DegitLitColor);
    v(degit.InfoStopOn);
    v(degit.InfoStopCell);
    v(degit.InfoStopFromZero);
    v(degit.InfoSeiriOn);
    v(degit.InfoSeiriCell);
    v(degit.InfoRouteOn);
    v(degit.InfoRouteCell);
    v(degit.InfoDataOn);
    v(degit.InfoDataColumn);
    v(degit.InfoDataCell);

    auto& chimei = r.ChimeiSettings;
    v(chimei.ChimeiBackColor);
    v(chimei.ChimeiForeColor);
    v(chimei.ChimeiFontMode);
    v(chimei.ChimeiBold);

    auto& sound = r.SoundSettings;
    v(sound.RouteSetSound);
    v(sound.ResetSound);
    v(sound.StepAlways);
    v(sound.StepByColumn);
    v(sound.StepSync);
    v(sound.StepAsync);
    v(sound.StepSound);
    v(sound.StepColumn);
    v(sound.StepSound1);
    v(sound.StepSound2);
    v(sound.StepSound3);
    v(sound.TapeAlways);
    v(sound.TapeByFlag);
    v(sound.TapeSync);
    v(sound.TapeAsync);
    v(sound.TapeSound);
    v(sound.TapeSound1);
    v(sound.TapeSound2);
    v(sound.TapeSound3);

    auto& preview = r.PreviewSettings;
    v(preview.UseSeiriPrev);
    v(preview.SeiriPlgPath);
    v(preview.DateAtPrint);
    v(preview.DateAtRouteSet);
    v(preview.DateFixed);
    v(preview.FixedDate);

    auto& console = r.ConsoleState;
    v(console.FrameMode);
    v(console.ScrollSpeed);
    v(console.ScrollWait);
    v(console.LateNight);
    v(console.PreviewOpen);
    v(console.CtlLeft);
    v(console.CtlTop);

    v(r.PanelPosition.PanelLeft);
    v(r.PanelPosition.PanelTop);

    for (auto& colour : r.CustomColors)
        v(colour);

    // The count is carried but does not steer the loop: 40 cells are walked whatever number was
    // read. With every text empty, 236 bytes precede the count, which adds 2, and the cells add 40
    // * 6 = 240, giving the 478 of kEmptyFileSize.
    v(r.DegitCount);
    for (auto& cell : r.DegitProps) {
        v(cell.Shift);
        v(cell.ZeroMode);
        v(cell.FillZero);
    }
}

// The longest prefix of the bytes that ends on a whole code-page-932
// character and fits a 16-bit count.
QByteArray clipText(const QByteArray& bytes)
{
    if (bytes.size() <= 0xFFFF)
        return bytes;
    qsizetype end = 0;
    // Scanned from the start, because the second byte of a character can have a value that is also
    // a lead byte; looking back from the limit could not tell where a character begins.
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype width = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        // With 65534 bytes accepted and a two-byte character next, 65536 exceeds the limit, so the
        // cut stays at 65534.
        if (i + width > 0xFFFF)
            break;
        i += width;
        end = i;
    }
    return bytes.left(end);
}

// Appends each visited field to the output, the overload being chosen by the field's type. That
// type also sets the width on disk, so changing a member from qint16 to qint32 changes the file
// format.
struct Writer {
    QByteArray out;

    template <class T> void number(T value)
    {
        char le[sizeof(T)];
        // Fixed byte order whatever the machine: 0x0072D2F8 is stored as F8 D2 72 00.
        qToLittleEndian(value, le);
        out.append(le, sizeof(T));
    }
    void operator()(const QString& text)
    {
        const QByteArray bytes = clipText(toCp932(text));
        // Counts the clipped bytes, not the characters of the text, so the cast cannot lose
        // anything. An empty text is just two zero bytes.
        number(static_cast<quint16>(bytes.size()));
        out.append(bytes);
    }
    void operator()(qint16 value) { number(value); }
    void operator()(quint32 value) { number(value); }
    void operator()(qint32 value) { number(value); }
};

// Takes fields from the front of a view, which must stay valid during the walk. Once stopped is
// set it stays set: later fields are still visited but left untouched, even a short one that would
// fit in the remaining bytes.
struct Reader {
    QByteArrayView in;
    qsizetype at = 0;
    bool stopped = false;

    bool take(qsizetype count)
    {
        // Compares with what is left rather than adding to the position; on failure the position
        // does not move.
        if (stopped || in.size() - at < count) {
            stopped = true;
            return false;
        }
        at += count;
        return true;
    }
    template <class T> void number(T& value)
    {
        if (take(sizeof(T)))
            value = qFromLittleEndian<T>(in.data() + at - sizeof(T));
    }
    void operator()(QString& text)
    {
        quint16 count = 0;
        const qsizetype start = at;
        // If the count itself is cut short it stays 0, and the take() below still fails because
        // the reader has stopped.
        number(count);
        if (!take(count)) {
            // For a count at offset 100 that promises 10 bytes where 4 remain, the position goes
            // from 102 back to 100, and 100 is what the caller sees as consumed.
            at = start; // a text cut short is not a whole field
            return;
        }
        text = fromCp932(in.sliced(at - count, count).toByteArray());
    }
    void operator()(qint16& value) { number(value); }
    void operator()(quint32& value) { number(value); }
    void operator()(qint32& value) { number(value); }
};

} // namespace

// Starts from an all-zero record and sets only what differs. Checks use 1 while flags use -1, and
// one flag of each set of alternatives is selected, such as StepAlways but not StepByColumn.
SettingsRecord SettingsRecord::defaults(const QDate& today)
{
    SettingsRecord r;
    auto& panel = r.PanelSettings;
    panel.UseSeiriNum = 1;
    panel.SeiriColorOff = 0x008000;
    panel.SeiriColorOn1 = 0x00C000;
    panel.SeiriColorOn2 = 0x00C000;
    panel.PanelAuto = -1;
    panel.OffBuiltIn = -1;
    panel.On1BuiltIn = -1;
    panel.On2BuiltIn = -1;

    r.DegitSettings.DegitBackColor = 0x808080;
    r.DegitSettings.DegitUnlitColor = 0x969696;
    // Colours are 0x00BBGGRR, so this is red F8, green D2, blue 72.
    r.DegitSettings.DegitLitColor = 0x72D2F8;

    r.ChimeiSettings.ChimeiBackColor = 0x808080;
    r.ChimeiSettings.ChimeiForeColor = 0x00FFFF;
    r.ChimeiSettings.ChimeiFontMode = -1;

    r.SoundSettings.StepAlways = -1;
    r.SoundSettings.StepAsync = -1;
    r.SoundSettings.TapeAlways = -1;
    r.SoundSettings.TapeSync = -1;

    r.PreviewSettings.DateAtPrint = -1;
    r.PreviewSettings.FixedDate = today.toString(QStringLiteral("yyyy/MM/dd"));

    r.ConsoleState.ScrollSpeed = 1;
    r.DegitCount = kDegitCount;
    return r;
}

QByteArray serializeSettings(const SettingsRecord& record)
{
    // A copy, so that the count can be forced to 40 without altering the caller's record.
    SettingsRecord copy = record;
    copy.DegitCount = SettingsRecord::kDegitCount;
    Writer writer;
    // Room for the fixed part and 256 bytes of text; longer texts simply make the array grow.
    writer.out.reserve(SettingsRecord::kEmptyFileSize + 256);
    walkFields(std::as_const(copy), writer);
    return writer.out;
}

// Always returns a record; only the result tells whether the data was whole. Missing fields are
// zero here, not the values of defaults(), so a caller that wants those must put them in itself.
SettingsRecord parseSettings(QByteArrayView bytes, SettingsReadResult* result)
{
    SettingsRecord record;
    Reader reader { bytes };
    walkFields(record, reader);
    if (result)
        *result = { reader.at, !reader.stopped };
    return record;
}
