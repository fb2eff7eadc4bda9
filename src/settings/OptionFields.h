// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <span>
#include <variant>

struct SettingsRecord;

// The one mapping between the settings record's option blocks (1 to 6) and
// the options dialog's controls: each field with the object name of the
// control that shows it, in the order in which the dialog takes the record
// (the order matters: a check box or option button set runs its enabling
// rule). The dialog fills and reads its controls from this table, and the
// settings load takes a file's options through it.
namespace OptionFields {

// The items of the dialog's lists that the record holds indexes into.
constexpr int kNumberingStyles = 12; // Combo2
constexpr int kCellItems = 40; // Combo4(0..3): cells 1..40
constexpr int kColumnItems = 150; // Combo4(4), Combo1: data columns 1..150
constexpr int kFontModes = 5; // Combo3

enum class Kind {
    Text, // a text box
    Caption, // a label's caption
    Check, // a check box: 0 or 1
    Flag, // an option button: -1 selected, 0 not
    Index, // a list's selected index, -1 for none
    Colour, // a colour button's background, 0x00BBGGRR
};

// The groups of fields, in order; something follows the end of some of them
// (the backlight after the panel's, the preview digit after the digits', the
// ticket plugin after the preview's).
enum class Group { Folders, Panel, Digits, StopName, Sounds, Preview };

using TextField = QString& (*)(SettingsRecord&);
using NumberField = qint16& (*)(SettingsRecord&);
using ColourField = quint32& (*)(SettingsRecord&);

struct Field {
    const char* control; // the control's object name, such as "Combo4(4)"
    Kind kind;
    Group group;
    std::variant<TextField, NumberField, ColourField> field;
    int items = 0; // Index: the items of the list
};

std::span<const Field> fields();

// The object name of element index of an array of controls: "Text2(0)".
QString indexed(const char* name, int index);

// The field shown by the control of that object name; null for a control
// that shows none.
const Field* find(QStringView control);
// A field's value in the record, by its control's name: a number field's
// value (0 when there is no such field), a text field's text ("" when none).
qint16 number(const SettingsRecord& record, QStringView control);
QString text(const SettingsRecord& record, QStringView control);

// An index the field's list does not have: the settings load's error 380.
struct BadIndex {
    QString control;
    qint16 value = 0;
};

// Copies the option blocks of source into to, field by field in the table's
// order, calling groupDone after each group. A list index that its list does
// not have stops the copy there: that field and those after it keep to's
// values. Nothing when every field was taken.
std::optional<BadIndex> take(
    SettingsRecord& to, SettingsRecord source, const std::function<void(Group done)>& groupDone = {});

} // namespace OptionFields
