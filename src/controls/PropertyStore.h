// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// The design values a host keeps for its controls: each control writes and
// reads its persisted properties here by name, each with a default.
//
// A value equal to its default is not written (a stored one is forgotten), and
// a missing name reads as its default, so a store only ever holds what differs
// from the defaults. Values keep their kind: a text stays a text, an empty
// value stays empty, a 16-bit integer comes back as a 16-bit integer.
//
// Controls tell their host about every change through their own
// PropertyChanged(name) signal; the host then asks them to write again.
class PropertyStore {
public:
    // Stores value under name, or forgets the name when value equals defaultValue.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);
    // The stored value, or defaultValue when the name was never written.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;

    bool contains(const QString& name) const;
    // The stored names in the order they were first written.
    QStringList names() const;
    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    void clear() { entries_.clear(); }

    // Bytes for a host that keeps its design values in a file; load() gives
    // nothing for bytes that are not such a store (damaged or cut off).
    QByteArray save() const;
    static std::optional<PropertyStore> load(const QByteArray& bytes);

    // The rule by which a value matches its default: numbers of any width (and
    // booleans, true = -1) by numeric value, texts by their characters, empty
    // only to empty. A text never matches a number, a number never matches "".
    static bool sameValue(const QVariant& a, const QVariant& b);

    friend bool operator==(const PropertyStore& a, const PropertyStore& b);

private:
    QList<std::pair<QString, QVariant>> entries_;
};
