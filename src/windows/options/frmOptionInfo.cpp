// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's controls and the settings record's option blocks, both ways,
// through the one table of which control shows which field.
#include "windows/options/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "settings/OptionFields.h"
#include "settings/SettingsRecord.h"
#include "windows/options/OptionButtons.h"

using OptionFields::Kind;

namespace {
template <typename T> T* control(const frmOption& dialog, const OptionFields::Field& field)
{
    auto* found = dialog.findChild<T*>(QLatin1String(field.control));
    Q_ASSERT_X(found, "frmOption", field.control);
    return found;
}

qint16 numberOf(const frmOption& dialog, const OptionFields::Field& field)
{
    switch (field.kind) {
    case Kind::Check:
        return control<QCheckBox>(dialog, field)->isChecked() ? 1 : 0;
    case Kind::Flag:
        return control<QAbstractButton>(dialog, field)->isChecked() ? -1 : 0;
    default:
        return qint16(control<QComboBox>(dialog, field)->currentIndex());
    }
}

void setNumber(frmOption& dialog, const OptionFields::Field& field, qint16 value)
{
    switch (field.kind) {
    case Kind::Check:
        // Setting the state runs the box's enabling rule when the state changes.
        control<QCheckBox>(dialog, field)->setChecked(value != 0);
        break;
    case Kind::Flag:
        frmOption::setOptionValue(control<QAbstractButton>(dialog, field), value != 0);
        break;
    default: {
        // The record in force holds only indexes its lists have; -1 clears.
        QComboBox* list = control<QComboBox>(dialog, field);
        list->setCurrentIndex(value >= -1 && value < list->count() ? value : -1);
        break;
    }
    }
}

QString textOf(const frmOption& dialog, const OptionFields::Field& field)
{
    if (field.kind == Kind::Caption)
        return control<QLabel>(dialog, field)->text();
    return control<QLineEdit>(dialog, field)->text();
}

void setText(frmOption& dialog, const OptionFields::Field& field, const QString& text)
{
    if (field.kind == Kind::Caption)
        control<QLabel>(dialog, field)->setText(text);
    else
        control<QLineEdit>(dialog, field)->setText(text);
}
} // namespace

void frmOption::GetOptionInfo(SettingsRecord& rec) const
{
    for (const OptionFields::Field& f : OptionFields::fields()) {
        if (const auto* number = std::get_if<OptionFields::NumberField>(&f.field))
            (*number)(rec) = numberOf(*this, f);
        else if (const auto* text = std::get_if<OptionFields::TextField>(&f.field))
            (*text)(rec) = textOf(*this, f);
        else
            std::get<OptionFields::ColourField>(f.field)(rec) = control<ColourButton>(*this, f)->BackColor();
    }
}

void frmOption::SetOptionInfo(const SettingsRecord& record)
{
    // The table reaches the fields through a record it may change.
    SettingsRecord rec = record;
    const auto fields = OptionFields::fields();
    for (size_t n = 0; n < fields.size(); ++n) {
        const OptionFields::Field& f = fields[n];
        if (const auto* number = std::get_if<OptionFields::NumberField>(&f.field))
            setNumber(*this, f, (*number)(rec));
        else if (const auto* text = std::get_if<OptionFields::TextField>(&f.field))
            setText(*this, f, (*text)(rec));
        else
            control<ColourButton>(*this, f)->setBackColor(std::get<OptionFields::ColourField>(f.field)(rec));
        const bool groupEnds = n + 1 == fields.size() || fields[n + 1].group != f.group;
        if (groupEnds && f.group == OptionFields::Group::Digits)
            refreshPreview();
    }
    // An unusable plugin is simply not listed; no message.
    examinePlugin(txtSeiriPlgDir->text(), isVisible());
}
