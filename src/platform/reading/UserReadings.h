// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

// The user's own readings, "yomi.csv" in the broadcast folder: one
// "表記,読み" a line, the reading in katakana or hiragana, "#" starting a
// comment. Shift_JIS, or UTF-8 with a byte-order mark; CR LF or LF. They are
// applied before the dictionary, the longest written form first.
class UserReadings {
public:
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    struct Match {
        qsizetype length = 0; // characters of the text taken
        QString reading; // katakana
    };

    // Lines that are neither blank, a comment nor a valid entry are skipped
    // and counted in badLines.
    static UserReadings parse(const QByteArray& bytes, int* badLines = nullptr);

    // The entry whose written form is the longest one starting at pos.
    std::optional<Match> longestMatch(QStringView text, qsizetype pos) const;
    qsizetype size() const { return m_readings.size(); }
    bool isEmpty() const { return m_readings.isEmpty(); }

    // What loadFolder found.
    struct LoadReport {
        QString path;
        bool found = false; // the file exists and was read
        int entries = 0;
        int badLines = 0;
    };
    // Reads folder/yomi.csv and makes it the readings that every reader uses
    // from now on (none when the file is missing or cannot be read).
    static LoadReport loadFolder(const QString& folder);
    // The readings in use; never null. Safe from any thread.
    static std::shared_ptr<const UserReadings> current();
    static void setCurrent(std::shared_ptr<const UserReadings> readings);

private:
    QHash<QString, QString> m_readings; // written form (NFKC) → katakana
    QHash<QChar, qsizetype> m_longest; // first character → longest written form with it
};
