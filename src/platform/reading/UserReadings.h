// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/FileAccess.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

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
        qsizetype pos = 0; // where in the text it starts
    };

    // Lines that are neither blank, a comment nor a valid entry are skipped
    // and counted in badLines.
    static UserReadings parse(const QByteArray& bytes, int* badLines = nullptr);

    // The entry whose written form is the longest one starting at pos.
    std::optional<Match> longestMatch(QStringView text, qsizetype pos) const;
    // The entries found from the start of the text on, each the longest one
    // at the first place any starts, none overlapping. Linear in the text's
    // length, whatever the entries.
    std::vector<Match> matches(QStringView text) const;
    qsizetype size() const { return m_entries; }
    bool isEmpty() const { return m_entries == 0; }

    // What loadFolder found.
    struct LoadReport {
        QString path;
        bool found = false; // the file exists and was read
        int entries = 0;
        int badLines = 0;
        // Why a file that is there cannot be used; None with notText false
        // when it was used or is simply absent.
        FileAccess::ReadResult failure;
        bool notText = false;
        bool unusable() const { return notText || (!failure.ok() && failure.error != FileAccess::ReadError::NotFound); }
        // The cause in a Japanese sentence, "" when the file is usable or absent.
        QString problem() const;
    };
    // Reads folder/yomi.csv and makes it the readings that every reader uses
    // from now on (none when the file is missing or cannot be used).
    static LoadReport loadFolder(const QString& folder);
    // The readings in use; never null. Safe from any thread.
    static std::shared_ptr<const UserReadings> current();
    static void setCurrent(std::shared_ptr<const UserReadings> readings);

private:
    void add(const QString& written, const QString& reading);
    void link();
    int child(int node, char16_t c) const;
    // For each place of the text, the longest entry starting there (0: none)
    // and the node that ends it.
    void longestFrom(QStringView text, std::vector<qsizetype>& length, std::vector<int>& node) const;

    // A trie of the written forms reversed, with Aho–Corasick failure links:
    // run over the reversed text, it finds at every place the longest entry
    // that starts there in one pass.
    struct Node {
        int fail = 0;
        int depth = 0;
        int longest = -1; // the deepest node on the failure chain that ends an entry, -1: none
        int firstChild = -1;
        int nextSibling = -1;
        char16_t c = 0;
    };
    std::vector<Node> m_nodes { Node {} };
    QHash<quint64, int> m_edges; // (node << 16 | character) → child
    QHash<int, QString> m_readings; // node ending an entry → katakana
    qsizetype m_entries = 0;
};
