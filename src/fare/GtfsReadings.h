// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/GtfsFeed.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// The kana readings a feed gives its names (translations.txt, language
// ja-Hrkt), and their merge into the user readings file yomi.csv.
namespace GtfsReadings {

struct Found {
    // Name → reading in the form the voice says it (katakana, long vowels as ー).
    QMap<QString, QString> readings;
    QStringList twoWays; // "新町 (シンマチ, シンチョー)": read more than one way, written for neither
    QStringList notKana; // "名前 (reading)": a reading in other than kana
    QStringList noEntry; // names a yomi.csv line cannot hold (a comma or #)
    std::vector<FeedFinding> findings; // what is wrong with translations.txt
};

// The feed's readings of the given names. Both forms of translations.txt are
// read: GTFS-JP's (trans_id,lang,translation; the name is the trans_id) and
// GTFS's (table_name,field_name,language,translation,record_id,record_sub_id,
// field_value; the name is field_value or the field of the record named,
// for stops and routes). No file, no readings.
Found read(const GtfsFeed& feed, const QStringList& names);

// What the marked lines of a yomi.csv end with: an entry the import wrote,
// and may rewrite. To the reader it is a comment.
inline constexpr char16_t kMark[] = u"# gtfs";

struct Merged {
    QByteArray bytes;
    int added = 0, updated = 0, removed = 0;
    int userOwned = 0; // names left to the user's own entries
    bool reencoded = false; // a Shift_JIS file had to become UTF-8 for names it cannot hold
};

// Merges readings into a yomi.csv's bytes ("" for none). The user's own lines
// (every line without the mark) stay as they are, in their order, and their
// names are not written again; marked lines of the names looked up are
// updated, or removed when the feed no longer reads them one way; marked
// lines of other names stay. New entries go at the end, marked.
Merged merge(const QByteArray& existing, const QMap<QString, QString>& readings, const QStringList& lookedUp);

} // namespace GtfsReadings
