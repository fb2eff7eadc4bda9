// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/reading/NumberReading.h"
#include "platform/reading/UserReadings.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Japanese text to its spoken reading in katakana, in the form the speech
// voice says as written: every long vowel is "ー". The user's readings
// (yomi.csv) come first; the rest goes to MeCab with the IPA dictionary and
// our bus dictionary, whose pronunciation field is used, so the particles は
// and へ read ワ and エ. Numbers with their counters, times and dates, Latin
// letters and punctuation are read here. The reading holds only katakana,
// "ー", "、" and "。".

namespace KanaReading {

// One word as the dictionary analyses it.
struct Token {
    QString surface;
    QString pos; // part of speech, e.g. "名詞", "記号"
    QString pos1; // its first subdivision, e.g. "数", "読点"
    QString pronunciation; // katakana, "" when the dictionary has none
    QString pos2; // the second subdivision, e.g. "助数詞"
    bool guessed = false; // not in any dictionary: its analysis is MeCab's guess
    bool user = false; // the user's reading (yomi.csv), as spelt
    bool repeated = false; // 々, read as the kanji before it
    // The word no dictionary knows that this token is a piece of, read piece
    // by piece rather than left out; "" for a word of its own.
    QString pieceOf = {};
};

// A word whose reading may well be wrong: worth a reading in yomi.csv.
struct Doubt {
    enum class Kind {
        Guessed, // a word no dictionary knows
        SingleKanji, // a compound read kanji by kanji
        Number, // a number that reads more than one way here
        NumberInName, // kanji numerals inside a name (七戸 シチノヘ, 七百 シチヒャク)
        TwoWays, // a place-name part read one of its ways (町 マチ or チョウ)
        PersonOrPlace, // 方: カタ (a person) or ホウ (a direction)
        Repeated, // 々 read as the kanji before it
        Unread, // characters left out of the reading
        OtherReading, // the dictionary would read it another way at nearly the same cost
    };
    QString word;
    Kind kind;
    QString other = {}; // OtherReading: that other reading
};

// The name of a Latin letter (A エー … Z ゼット), "" for other characters.
QString letterReading(QChar c);
// Hiragana become katakana; everything else is kept.
QString toKatakana(const QString& text);
// The reading of analysed words, in the form the voice says it (long vowels
// as "ー"); the words whose reading is uncertain go to doubts.
QString composeReading(const std::vector<Token>& tokens, std::vector<Doubt>* doubts = nullptr);

} // namespace KanaReading

// MeCab over the IPA dictionary and the bus dictionary. Not thread-safe: one
// reader per thread.
class KanaReader {
public:
    ~KanaReader();
    KanaReader(const KanaReader&) = delete;
    KanaReader& operator=(const KanaReader&) = delete;

    // The folder of the UTF-8 IPA dictionary, "" when none is installed.
    static QString defaultDictionaryDir();
    // Whether the folder holds every file of a compiled dictionary.
    static bool dictionaryPresent(const QString& dir);
    // The compiled bus dictionary beside the program or in the installed data
    // folder, "" when there is none.
    static QString defaultUserDictionary();
    // nullptr when the dictionary cannot be loaded. A user dictionary that
    // cannot be loaded is left out.
    static std::unique_ptr<KanaReader> open(const QString& dictionaryDir);
    static std::unique_ptr<KanaReader> open(const QString& dictionaryDir, const QString& userDictionary);
    bool hasUserDictionary() const;

    std::vector<KanaReading::Token> analyse(const QString& text) const;
    // The analysis with the user's written forms in the text taken as words
    // of their own, place names to the words around them.
    std::vector<KanaReading::Token> analyse(const QString& text, const UserReadings& user) const;
    // The spoken reading of the text (NFKC-normalised first), with the user's
    // readings in use (UserReadings::current) or the given ones.
    QString reading(const QString& text) const;
    QString reading(const QString& text, const UserReadings& user,
        std::vector<KanaReading::Doubt>* doubts = nullptr) const;

    // The words the dictionary would read another way on an analysis nearly
    // as likely as its best (at most kAlternativeCostGap more of its cost),
    // and the common words it also has as a name read otherwise, at most
    // kNameCostGap more of the word's own cost.
    std::vector<KanaReading::Doubt> otherReadings(const QString& text, const UserReadings& user) const;
    static constexpr int kAlternatives = 5;
    static constexpr long kAlternativeCostGap = 800; // tuned on real stop names
    static constexpr int kNameCostGap = 2000; // tuned on real stop names

private:
    KanaReader(void* tagger, bool withUserDictionary);
    // The dictionary's words of the text, as it analyses them, nothing more.
    std::vector<KanaReading::Token> dictionaryWords(const QString& text) const;
    void readRepeats(std::vector<KanaReading::Token>& tokens) const;
    void readUnknowns(std::vector<KanaReading::Token>& tokens) const;
    std::vector<KanaReading::Token> piecesOf(const QString& word) const;
    struct UserWords {
        QByteArray utf8;
        QByteArray dictionary; // utf8 as MeCab is given it, variant kanji in their common form
        std::vector<UserReadings::Match> found;
        QHash<qsizetype, const UserReadings::Match*> byStart; // by byte offset
    };
    // Parses the text into the lattice, each of the user words found in it
    // held to one word.
    bool parse(
        const QString& text, std::vector<UserReadings::Match> found, bool nbest, UserWords* words) const;
    void* m_tagger; // mecab_t
    mutable void* m_lattice = nullptr; // mecab_lattice_t, made for the first user word
    bool m_withUserDictionary;
};
