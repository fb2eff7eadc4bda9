// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OptionFields.h"

#include "settings/SettingsRecord.h"

#include <array>

namespace OptionFields {
namespace {

// The record's field at path (below SettingsRecord), for the table.
// clang-format off
#define AT(path) +[](SettingsRecord& r) -> auto& { return r.path; }
// clang-format on

const std::array kFields {
    Field { "Text2(0)", Kind::Text, Group::Folders, AT(DataFolders.FareDir) },
    Field { "Text2(1)", Kind::Text, Group::Folders, AT(DataFolders.TapeDir) },

    Field { "Check1", Kind::Check, Group::Panel, AT(PanelSettings.UseSeiriNum) },
    Field { "Command5(0)", Kind::Colour, Group::Panel, AT(PanelSettings.SeiriColorOff) },
    Field { "Command5(1)", Kind::Colour, Group::Panel, AT(PanelSettings.SeiriColorOn1) },
    Field { "Command5(2)", Kind::Colour, Group::Panel, AT(PanelSettings.SeiriColorOn2) },
    Field { "Combo2", Kind::Index, Group::Panel, AT(PanelSettings.NumberingStyle), kNumberingStyles },
    Field { "Check2", Kind::Check, Group::Panel, AT(PanelSettings.SeiriZeroFill) },
    Field { "Option3(0)", Kind::Flag, Group::Panel, AT(PanelSettings.PanelAuto) },
    Field { "Option3(1)", Kind::Flag, Group::Panel, AT(PanelSettings.PanelIndividual) },
    Field { "Option3(7)", Kind::Flag, Group::Panel, AT(PanelSettings.OffBuiltIn) },
    Field { "Option3(6)", Kind::Flag, Group::Panel, AT(PanelSettings.OffUser) },
    Field { "Option3(3)", Kind::Flag, Group::Panel, AT(PanelSettings.On1BuiltIn) },
    Field { "Option3(2)", Kind::Flag, Group::Panel, AT(PanelSettings.On1User) },
    Field { "Option3(4)", Kind::Flag, Group::Panel, AT(PanelSettings.On2BuiltIn) },
    Field { "Option3(5)", Kind::Flag, Group::Panel, AT(PanelSettings.On2User) },
    Field { "txtSelectPanel(0)", Kind::Text, Group::Panel, AT(PanelSettings.OffPanelFile) },
    Field { "txtSelectPanel(1)", Kind::Text, Group::Panel, AT(PanelSettings.On1PanelFile) },
    Field { "txtSelectPanel(2)", Kind::Text, Group::Panel, AT(PanelSettings.On2PanelFile) },

    Field { "Command8(0)", Kind::Colour, Group::Digits, AT(DegitSettings.DegitBackColor) },
    Field { "Command8(1)", Kind::Colour, Group::Digits, AT(DegitSettings.DegitUnlitColor) },
    Field { "Command8(2)", Kind::Colour, Group::Digits, AT(DegitSettings.DegitLitColor) },
    Field { "Check3(0)", Kind::Check, Group::Digits, AT(DegitSettings.InfoStopOn) },
    Field { "Combo4(0)", Kind::Index, Group::Digits, AT(DegitSettings.InfoStopCell), kCellItems },
    Field { "Check3(4)", Kind::Check, Group::Digits, AT(DegitSettings.InfoStopFromZero) },
    Field { "Check3(1)", Kind::Check, Group::Digits, AT(DegitSettings.InfoSeiriOn) },
    Field { "Combo4(1)", Kind::Index, Group::Digits, AT(DegitSettings.InfoSeiriCell), kCellItems },
    Field { "Check3(2)", Kind::Check, Group::Digits, AT(DegitSettings.InfoRouteOn) },
    Field { "Combo4(2)", Kind::Index, Group::Digits, AT(DegitSettings.InfoRouteCell), kCellItems },
    Field { "Check3(3)", Kind::Check, Group::Digits, AT(DegitSettings.InfoDataOn) },
    Field { "Combo4(4)", Kind::Index, Group::Digits, AT(DegitSettings.InfoDataColumn), kColumnItems },
    Field { "Combo4(3)", Kind::Index, Group::Digits, AT(DegitSettings.InfoDataCell), kCellItems },

    Field { "Command9(0)", Kind::Colour, Group::StopName, AT(ChimeiSettings.ChimeiBackColor) },
    Field { "Command9(1)", Kind::Colour, Group::StopName, AT(ChimeiSettings.ChimeiForeColor) },
    Field { "Combo3", Kind::Index, Group::StopName, AT(ChimeiSettings.ChimeiFontMode), kFontModes },
    Field { "Check4", Kind::Check, Group::StopName, AT(ChimeiSettings.ChimeiBold) },

    Field { "txtSelectSound(0)", Kind::Text, Group::Sounds, AT(SoundSettings.RouteSetSound) },
    Field { "txtSelectSound(1)", Kind::Text, Group::Sounds, AT(SoundSettings.ResetSound) },
    Field { "Option6(0)", Kind::Flag, Group::Sounds, AT(SoundSettings.StepSync) },
    Field { "Option6(1)", Kind::Flag, Group::Sounds, AT(SoundSettings.StepAsync) },
    Field { "Option2(0)", Kind::Flag, Group::Sounds, AT(SoundSettings.StepAlways) },
    Field { "Option2(1)", Kind::Flag, Group::Sounds, AT(SoundSettings.StepByColumn) },
    Field { "txtSelectSound(7)", Kind::Text, Group::Sounds, AT(SoundSettings.StepSound) },
    Field { "Combo1", Kind::Index, Group::Sounds, AT(SoundSettings.StepColumn), kColumnItems },
    Field { "txtSelectSound(8)", Kind::Text, Group::Sounds, AT(SoundSettings.StepSound1) },
    Field { "txtSelectSound(9)", Kind::Text, Group::Sounds, AT(SoundSettings.StepSound2) },
    Field { "txtSelectSound(10)", Kind::Text, Group::Sounds, AT(SoundSettings.StepSound3) },
    Field { "Option7(0)", Kind::Flag, Group::Sounds, AT(SoundSettings.TapeSync) },
    Field { "Option7(1)", Kind::Flag, Group::Sounds, AT(SoundSettings.TapeAsync) },
    Field { "Option2(2)", Kind::Flag, Group::Sounds, AT(SoundSettings.TapeAlways) },
    Field { "Option2(3)", Kind::Flag, Group::Sounds, AT(SoundSettings.TapeByFlag) },
    Field { "txtSelectSound(3)", Kind::Text, Group::Sounds, AT(SoundSettings.TapeSound) },
    Field { "txtSelectSound(4)", Kind::Text, Group::Sounds, AT(SoundSettings.TapeSound1) },
    Field { "txtSelectSound(5)", Kind::Text, Group::Sounds, AT(SoundSettings.TapeSound2) },
    Field { "txtSelectSound(6)", Kind::Text, Group::Sounds, AT(SoundSettings.TapeSound3) },

    Field { "chkUseSeiriPrev", Kind::Check, Group::Preview, AT(PreviewSettings.UseSeiriPrev) },
    Field { "txtSeiriPlgDir", Kind::Text, Group::Preview, AT(PreviewSettings.SeiriPlgPath) },
    Field { "Option4(0)", Kind::Flag, Group::Preview, AT(PreviewSettings.DateAtPrint) },
    Field { "Option4(1)", Kind::Flag, Group::Preview, AT(PreviewSettings.DateAtRouteSet) },
    Field { "Option4(2)", Kind::Flag, Group::Preview, AT(PreviewSettings.DateFixed) },
    Field { "Label10", Kind::Caption, Group::Preview, AT(PreviewSettings.FixedDate) },
};

#undef AT

} // namespace

// A view of the static table, valid as long as the program runs. Its order is the order in which
// take() copies.
std::span<const Field> fields()
{
    return kFields;
}

// The index is not checked against the table: indexed("Combo4", 9) gives "Combo4(9)", a name for
// which find() returns null.
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A linear search by exact, case-sensitive name. The pointer leads into the static table, so the
// caller neither frees it nor has to worry about its lifetime.
const Field* find(QStringView control)
{
    for (const Field& f : kFields)
        if (control == QLatin1String(f.control))
            return &f;
    return nullptr;
}

// The accessors reach into a record they are given writable; reading needs
// no more than a look.
qint16 number(const SettingsRecord& record, QStringView control)
{
    // Two steps can come up empty: the name may be in no entry, or its entry may be of another
    // type. Both end in 0, so a 0 does not tell a missing field from a field that holds 0.
    const Field* f = find(control);
    // Only 16-bit fields match. A colour is a quint32 behind a ColourField, so asking for
    // "Command5(0)" gives 0 and not the colour.
    const auto* field = f ? std::get_if<NumberField>(&f->field) : nullptr;
    // The accessor returns a reference into the record, but the value is copied out here and
    // nothing is written through it, which is what makes the const_cast acceptable.
    return field ? (*field)(const_cast<SettingsRecord&>(record)) : qint16(0);
}

QString text(const SettingsRecord& record, QStringView control)
{
    // The same two steps as in number(), for text: "Combo2" is in the table but holds an index, so
    // it gives an empty string.
    const Field* f = find(control);
    const auto* field = f ? std::get_if<TextField>(&f->field) : nullptr;
    // Returned by value, so the caller's text does not change when the record does later.
    return field ? (*field)(const_cast<SettingsRecord&>(record)) : QString();
}

// source is a copy because the accessors need a writable record; this also lets a caller pass the
// same record for both. The copy into to is not all or nothing: after a bad index the fields
// before it have their new values, so a caller that needs the old ones back must keep them itself.
std::optional<BadIndex> take(
    SettingsRecord& to, SettingsRecord source, const std::function<void(Group done)>& groupDone)
{
    // Counted by index and not by element, because the end of a group is found by looking at the
    // entry that follows.
    for (size_t n = 0; n < kFields.size(); ++n) {
        const Field& f = kFields[n];
        if (const auto* number = std::get_if<NumberField>(&f.field)) {
            const qint16 value = (*number)(source);
            // Tested before the write, so a bad index never reaches to. Combo2 has 12 items: -1 to
            // 11 pass, and 12 returns "Combo2" with 12. By then Folders has been reported done,
            // and the panel's fields before Combo2 are copied, but Panel is not reported. Only
            // Index fields have a range; checks and flags are copied as they are.
            if (f.kind == Kind::Index && (value < -1 || value >= f.items))
                return BadIndex { QString::fromLatin1(f.control), value };
            (*number)(to) = value;
        } else if (const auto* text = std::get_if<TextField>(&f.field)) {
            (*text)(to) = (*text)(source);
        } else {
            // The only alternative left in the variant. If a fourth type of field were added
            // without a branch of its own, std::get would throw here.
            const auto colour = std::get<ColourField>(f.field);
            colour(to) = colour(source);
        }
        // A group ends at the last entry of the table or where the next entry belongs to another
        // group, as between Text2(1) and Check1. This relies on the entries of a group standing
        // together: a group split in two would be reported twice. The size is compared first, so
        // that the entry past the end is never read.
        const bool groupEnds = n + 1 == kFields.size() || kFields[n + 1].group != f.group;
        // The callback is optional, and calling an empty std::function would throw. It runs after
        // the group's last field is written, so it can already read the whole group from to.
        if (groupEnds && groupDone)
            groupDone(f.group);
    }
    return std::nullopt;
}

} // namespace OptionFields
