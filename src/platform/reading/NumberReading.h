// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// Numbers as Japanese says them, in katakana.
namespace KanaReading {

// The reading of a whole number: 0 ゼロ, 300 サンビャク, 8000 ハッセン,
// 10000 イチマン.
QString numberReading(quint64 n);
// The digits of a text ("007") read one by one, 0 as ゼロ.
QString digitsReading(const QString& digits);
// Digits of a code such as a four-digit route number, 0 as マル: 1011 イチマルイチイチ.
QString codeDigitsReading(const QString& digits);
// A number read together with the counter after it when the counter changes
// the sound or has a reading of its own after a number (3分 サンプン, 4時 ヨジ,
// 1人 ヒトリ, 6本 ロッポン, 4月 シガツ, 20日 ハツカ); "" when both read as they
// would alone. afterMonth: the number follows "N月", so 1日 is ツイタチ.
QString numberWithCounter(quint64 n, const QString& counter, bool afterMonth = false);
// A time of day "10:30" (hour up to 29, two-digit minutes): ジュウジサンジュップン.
QString timeReading(int hour, int minute);
// The value of kanji numerals ("二百三十" 230, "二〇二六" 2026), nullopt when
// the text holds anything else or is too large.
std::optional<quint64> kanjiNumeralValue(QStringView text);
// Whether c is one of the kanji numerals kanjiNumeralValue reads.
bool isKanjiNumeral(QChar c);

} // namespace KanaReading
