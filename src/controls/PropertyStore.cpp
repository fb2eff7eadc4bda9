// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/PropertyStore.h"

#include "controls/VariantNumber.h"

#include <QDataStream>
#include <QIODevice>

namespace {
// Booleans count as -1 and 0, as the settings and the controls store them.
double numericValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// Tag and version of saved bytes.
constexpr quint32 kMagic = 0x46445053; // "FDPS"
// load() accepts this number alone, so a change to the layout written by save() needs a new one.
constexpr quint16 kFormat = 1;
} // namespace

bool PropertyStore::sameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // One number is enough to enter here, so a mixed pair ends as a mismatch: qint16 4 matches
    // double 4.0 but not the text "4".
    if (isNumberVariant(a) || isNumberVariant(b))
        return isNumberVariant(a) && isNumberVariant(b) && numericValue(a) == numericValue(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.typeId() == b.typeId() && a.toString() == b.toString();
    return a == b;
}

void PropertyStore::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const bool isDefault = sameValue(value, defaultValue);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first != name)
            continue;
        // A name occurs at most once, so the search ends here; the return also keeps the iterator
        // from being used after erase(). An overwritten value keeps its place, while an erased
        // name goes to the end when written again.
        if (isDefault)
            entries_.erase(it);
        else
            it->second = value;
        return;
    }
    if (!isDefault)
        entries_.append({ name, value });
}

QVariant PropertyStore::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    for (const auto& [n, v] : entries_)
        if (n == name)
            return v;
    return defaultValue;
}

bool PropertyStore::contains(const QString& name) const
{
    for (const auto& entry : entries_)
        if (entry.first == name)
            return true;
    return false;
}

QStringList PropertyStore::names() const
{
    QStringList list;
    list.reserve(entries_.size());
    for (const auto& entry : entries_)
        list.append(entry.first);
    return list;
}

QByteArray PropertyStore::save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinned so that the bytes do not depend on the Qt that writes them; load() must set the same
    // version.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << quint32(entries_.size());
    for (const auto& [name, value] : entries_)
        out << name << value;
    return bytes;
}

std::optional<PropertyStore> PropertyStore::load(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 format = 0;
    quint32 count = 0;
    in >> magic >> format >> count;
    // Reading past the end only sets the status, so cut-off bytes are caught here before the count
    // is used.
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return std::nullopt;
    PropertyStore store;
    // Each entry takes at least 8 bytes, so a count larger than that is damage.
    if (count > quint32(bytes.size()) / 8)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        // ReadProperty() returns the first match, so a repeated name would leave its second value
        // unreachable.
        if (in.status() != QDataStream::Ok || name.isEmpty() || store.contains(name))
            return std::nullopt;
        store.entries_.append({ name, value });
    }
    if (!in.atEnd())
        return std::nullopt;
    return store;
}

bool operator==(const PropertyStore& a, const PropertyStore& b)
{
    if (a.entries_.size() != b.entries_.size())
        return false;
    for (qsizetype i = 0; i < a.entries_.size(); ++i) {
        const auto& [na, va] = a.entries_[i];
        const auto& [nb, vb] = b.entries_[i];
        // Stricter than sameValue(): a qint16 4 and a qint32 4 differ here, and so do equal
        // entries in another order.
        if (na != nb || va.typeId() != vb.typeId() || !PropertyStore::sameValue(va, vb))
            return false;
    }
    return true;
}
