// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <optional>

// Katakana as it is spelt to katakana as it is said: the voice reads every
// kana as written, so a long vowel must be written "ー" to be held long.
namespace KanaReading {

enum class LongVowels {
    EOnly, // only エイ → エー (a dictionary's pronunciation, long o and u already marked)
    All, // also オウ, オオ → オー and ウ after a u-row kana → ー (a reading as spelt)
};

// The word's kana with its long vowels marked. One word at a time: a vowel
// that ends one word and one that starts the next are never joined. written:
// the word as written, where 入 (出入口 デイリグチ) keeps its イ.
QString markLongVowels(const QString& kana, LongVowels which, const QString& written = {});

// Hiragana become katakana; nullopt when anything but kana and "ー" is in it.
std::optional<QString> katakanaReading(const QString& text);

// A reading as someone spelt it (hiragana, katakana, half-width kana; the dots
// and spaces between words dropped) in the form the voice says it, long
// vowels marked for the written form; "" when it holds anything but kana.
QString spokenForm(const QString& reading, const QString& written);

} // namespace KanaReading
