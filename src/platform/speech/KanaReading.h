// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Japanese text to its spoken reading in katakana, the form the speech voice
// pronounces best. Words come from MeCab with the IPA dictionary; their
// pronunciation field is used, so the particles は and へ read ワ and エ and
// long vowels keep their "ー". Numbers, counters after them, Latin letters
// and punctuation are read here. The reading holds only katakana, "ー", "、"
// and "。".

namespace KanaReading {

// One word as the dictionary analyses it.
struct Token {
    QString surface;
    QString pos; // part of speech, e.g. "名詞", "記号"
    QString pos1; // its first subdivision, e.g. "数", "読点"
    QString pronunciation; // katakana, "" when the dictionary has none
};

// The reading of a whole number in katakana: 0 ゼロ, 300 サンビャク, 8000
// ハッセン, 10000 イチマン.
QString numberReading(quint64 n);
// The digits of a text ("007") read one by one.
QString digitsReading(const QString& digits);
// A number read together with the counter after it when the counter changes
// the sound (3分 サンプン, 4時 ヨジ, 1人 ヒトリ, 6本 ロッポン); "" otherwise.
QString numberWithCounter(quint64 n, const QString& counter);
// The name of a Latin letter (A エー … Z ゼット), "" for other characters.
QString letterReading(QChar c);
// Hiragana become katakana; everything else is kept.
QString toKatakana(const QString& text);
// The reading of analysed words.
QString composeReading(const std::vector<Token>& tokens);

} // namespace KanaReading

// MeCab over the IPA dictionary. Not thread-safe: one reader per thread.
class KanaReader {
public:
    ~KanaReader();
    KanaReader(const KanaReader&) = delete;
    KanaReader& operator=(const KanaReader&) = delete;

    // The folder of the UTF-8 IPA dictionary, "" when none is installed.
    static QString defaultDictionaryDir();
    // Whether the folder holds every file of a compiled dictionary.
    static bool dictionaryPresent(const QString& dir);
    // nullptr when the dictionary cannot be loaded.
    static std::unique_ptr<KanaReader> open(const QString& dictionaryDir);

    std::vector<KanaReading::Token> analyse(const QString& text) const;
    // The spoken reading of the text (NFKC-normalised first).
    QString reading(const QString& text) const;

private:
    explicit KanaReader(void* tagger);
    void* m_tagger; // mecab_t
};
