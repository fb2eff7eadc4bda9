// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading/KanaReading.h"

#include "platform/reading/Pronunciation.h"
#include "platform/reading/UserReadings.h"

#include "platform/base/AppInfo.h"
#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <mecab.h>

namespace KanaReading {

namespace {
const std::array<QString, 10> kDigits { u"ゼロ"_qs, u"イチ"_qs, u"ニ"_qs, u"サン"_qs, u"ヨン"_qs, u"ゴ"_qs,
    u"ロク"_qs, u"ナナ"_qs, u"ハチ"_qs, u"キュウ"_qs };

bool isAsciiDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool isKatakana(QChar c)
{
    return c.unicode() >= 0x30A1 && c.unicode() <= 0x30FC && c != u'・';
}

bool isAllKatakana(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isKatakana(c))
            return false;
    return true;
}

QString symbolReading(const Token& t, QString* unread);

// Words the dictionary does not know, read character by character; the
// letters (kanji, other scripts) it cannot read go to unread.
QString fallbackReading(const QString& surface, QString* unread = nullptr)
{
    QString out;
    for (QChar c : surface) {
        const QString letter = letterReading(c);
        if (!letter.isEmpty())
            out += letter;
        else if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            out += QChar(c.unicode() + 0x60);
        else if (c == u'ヶ')
            out += u'ガ';
        else if (c == u'ヵ')
            out += u'カ';
        else if (isKatakana(c))
            out += c;
        else if (c >= u'0' && c <= u'9')
            out += kDigits[size_t(c.unicode() - u'0')];
        else if (c == u',' || c == u'、' || c == u'・')
            out += u'、';
        else if (c == u'!' || c == u'?' || c == u'。')
            out += u'。';
        else if (unread && (c.isLetter() || c.isNumber() || c.isSurrogate()) && c != u'々')
            *unread += c; // symbols and marks are silent
    }
    return out;
}

QString symbolReading(const Token& t, QString* unread)
{
    if (t.pos1 == u"読点"_qs)
        return u"、"_qs;
    if (t.pos1 == u"句点"_qs)
        return u"。"_qs;
    if (t.pos1.startsWith(u"括弧"_qs) || t.pos1 == u"空白"_qs)
        return {};
    if (isAllKatakana(t.pronunciation) && t.pronunciation != t.surface)
        return t.pronunciation;
    return fallbackReading(t.surface, unread);
}

// Drops a "ー" that follows no kana and punctuation at the start, and keeps
// one mark of a run of marks ("。" wins).
QString tidy(const QString& in)
{
    QString out;
    for (QChar c : in) {
        const bool mark = c == u'、' || c == u'。';
        if (c == u'ー' && (out.isEmpty() || !isKatakana(out.back())))
            continue;
        if (mark) {
            if (out.isEmpty())
                continue;
            if (out.back() == u'、' || out.back() == u'。') {
                if (c == u'。')
                    out.back() = c;
                continue;
            }
        }
        out += c;
    }
    return out;
}
} // namespace

QString letterReading(QChar c)
{
    static const std::array<QString, 26> names { u"エー"_qs, u"ビー"_qs, u"シー"_qs, u"ディー"_qs, u"イー"_qs,
        u"エフ"_qs, u"ジー"_qs, u"エイチ"_qs, u"アイ"_qs, u"ジェー"_qs, u"ケー"_qs, u"エル"_qs, u"エム"_qs,
        u"エヌ"_qs, u"オー"_qs, u"ピー"_qs, u"キュー"_qs, u"アール"_qs, u"エス"_qs, u"ティー"_qs, u"ユー"_qs,
        u"ブイ"_qs, u"ダブリュー"_qs, u"エックス"_qs, u"ワイ"_qs, u"ゼット"_qs };
    const char16_t u = c.toUpper().unicode();
    if (u >= u'A' && u <= u'Z')
        return names[size_t(u - u'A')];
    return {};
}

QString toKatakana(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    return out;
}

namespace {
// A number starting at token i: ASCII digits (with "1,000" and "1.5") or
// kanji numerals (三十, 二百三十).
struct NumberRun {
    QString digits; // ASCII digits as written, "" for kanji numerals
    quint64 value = 0;
    bool asNumber = false; // false: read digit by digit (leading zero, too long)
    QString fraction;
    size_t next = 0; // the token after the number
};

std::optional<NumberRun> numberAt(const std::vector<Token>& tokens, size_t i)
{
    const size_t n = tokens.size();
    NumberRun run;
    if (isAsciiDigits(tokens[i].surface)) {
        run.digits = tokens[i].surface;
        size_t j = i + 1;
        // 1,000 comes as "1" "," "000".
        while (j + 1 < n && tokens[j].surface == u"," && tokens[j + 1].surface.size() == 3
            && isAsciiDigits(tokens[j + 1].surface)) {
            run.digits += tokens[j + 1].surface;
            j += 2;
        }
        if (j + 1 < n && tokens[j].surface == u"." && isAsciiDigits(tokens[j + 1].surface)) {
            run.fraction = tokens[j + 1].surface;
            j += 2;
        }
        // Up to 京 (16 digits) as a number; with a leading zero digit by digit.
        run.asNumber = run.digits.size() <= 16 && (run.digits.size() == 1 || run.digits[0] != u'0');
        run.value = run.asNumber ? run.digits.toULongLong() : 0;
        run.next = j;
        return run;
    }
    // The dictionary gives each kanji numeral as a number word of its own.
    QString kanji;
    size_t j = i;
    while (j < n && tokens[j].pos1 == u"数"_qs && !tokens[j].surface.isEmpty()
        && std::all_of(tokens[j].surface.cbegin(), tokens[j].surface.cend(), isKanjiNumeral)) {
        kanji += tokens[j].surface;
        ++j;
    }
    const auto value = kanjiNumeralValue(kanji);
    if (!value)
        return std::nullopt;
    run.value = *value;
    run.asNumber = true;
    run.next = j;
    return run;
}

// "10:30" as a time of day: one or two digits, ":", two digits.
std::optional<QString> timeAt(const std::vector<Token>& tokens, size_t i)
{
    if (i + 2 >= tokens.size() || tokens[i + 1].surface != u":")
        return std::nullopt;
    const QString& h = tokens[i].surface;
    const QString& m = tokens[i + 2].surface;
    if (!isAsciiDigits(h) || h.size() > 2 || !isAsciiDigits(m) || m.size() != 2)
        return std::nullopt;
    const int hour = h.toInt(), minute = m.toInt();
    if (hour > 29 || minute > 59)
        return std::nullopt;
    return timeReading(hour, minute);
}

// Numbers and counters as spelt to what is said; 五億 is go-oku, two words.
QString numberForm(const QString& spelt)
{
    return markLongVowels(spelt, LongVowels::All).replace(u"ゴーク"_qs, u"ゴオク"_qs);
}

// Counters after which a number reads as it does alone, certainly.
bool readsAsNumber(const QString& counter)
{
    static const QStringList plain { u"番"_qs, u"円"_qs, u"号"_qs, u"条"_qs, u"台"_qs, u"枚"_qs, u"度"_qs,
        u"両"_qs, u"便"_qs, u"線"_qs, u"倍"_qs, u"割"_qs, u"秒"_qs, u"年"_qs, u"番目"_qs, u"号車"_qs, u"番線"_qs,
        u"番地"_qs, u"系統"_qs, u"名"_qs, u"キロ"_qs, u"メートル"_qs, u"%"_qs, u"番のりば"_qs, u"番乗り場"_qs,
        u"号線"_qs, u"人掛け席"_qs, u"時"_qs, u"時間"_qs, u"月"_qs, u"人"_qs, u"日"_qs, u"日間"_qs };
    return plain.contains(counter);
}

bool isKanji(QChar c)
{
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || c == u'々' || (c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF);
}

bool isKanjiOrHiragana(QChar c)
{
    return isKanji(c) || (c.unicode() >= 0x3041 && c.unicode() <= 0x3096);
}

bool isKanjiWord(const Token& t)
{
    return !t.surface.isEmpty() && !t.user && t.pos1 != u"数"_qs
        && std::all_of(t.surface.cbegin(), t.surface.cend(), isKanji);
}

// A lone kanji that MeCab took as a noun of its own beside another kanji
// word: a compound it does not know, read kanji by kanji (輪西 ワニシ). Known
// suffixes and prefixes (駅, 前, 町, 新) are words of their own.
bool isSingleKanjiPiece(const std::vector<Token>& tokens, size_t i)
{
    const Token& t = tokens[i];
    if (t.surface.size() != 1 || !isKanjiWord(t) || t.pos != u"名詞"_qs
        || (t.pos1 != u"一般"_qs && t.pos1 != u"固有名詞"_qs))
        return false;
    // The parts place names are made of read one way (市役所北, 東鷲別).
    if (QStringView(u"東西南北新元本中上下市町村区").contains(t.surface.front()))
        return false;
    // Before a word of its own (丘団地, 沼西) a lone kanji is mostly a place
    // word the dictionary knows; before another lone kanji, a guess (鉄原).
    return (i > 0 && isKanjiWord(tokens[i - 1]) && tokens[i - 1].pos != u"接頭詞"_qs)
        || (i + 1 < tokens.size() && isKanjiWord(tokens[i + 1]) && tokens[i + 1].pos1 != u"接尾"_qs
            && (tokens[i + 1].surface.size() == 1 || tokens[i + 1].pos1 == u"固有名詞"_qs));
}

enum class Hou { Person, Direction, Unsure };

// 方 of a person (カタ: 降りる方, 14番の方, お降りの方は) or of a direction or
// comparison (ホウ: 駅の方へ, 急いだ方が); Unsure when nothing around tells.
Hou houAt(const std::vector<Token>& tokens, size_t i)
{
    const QString next = i + 1 < tokens.size() ? tokens[i + 1].surface : QString();
    if (next == u"が"_qs)
        return Hou::Direction;
    const Token& before = tokens[i - 1];
    if (before.pos == u"動詞"_qs || before.pos == u"助動詞"_qs || before.surface == u"な"_qs)
        return Hou::Person;
    if (before.surface != u"の"_qs)
        return Hou::Direction;
    if (next == u"へ"_qs || next == u"から"_qs || next == u"まで"_qs || next == u"寄り"_qs)
        return Hou::Direction;
    if (i >= 2) {
        const Token& word = tokens[i - 2];
        static const QStringList directions { u"右"_qs, u"左"_qs, u"前"_qs, u"後"_qs, u"後ろ"_qs, u"上"_qs, u"下"_qs,
            u"奥"_qs, u"手前"_qs, u"東"_qs, u"西"_qs, u"南"_qs, u"北"_qs, u"こちら"_qs, u"そちら"_qs, u"あちら"_qs,
            u"どちら"_qs, u"向こう"_qs, u"海"_qs, u"山"_qs, u"川"_qs, u"駅"_qs, u"外"_qs, u"横"_qs };
        // A ticket number, a counted or named person: 14番の方, 学生の方.
        if (word.pos1 == u"数"_qs || word.surface == u"番"_qs || word.surface == u"番号"_qs || word.surface == u"号"_qs
            || word.pos2 == u"人名"_qs)
            return Hou::Person;
        if (word.pos2 == u"地域"_qs || directions.contains(word.surface))
            return Hou::Direction;
        for (const char16_t* tail : { u"者", u"様", u"さま", u"さん", u"客", u"人", u"児", u"生", u"券" })
            if (word.surface.endsWith(QStringView(tail)))
                return Hou::Person;
    }
    // …の方は: people are talked to (3番の方は).
    if (next == u"は"_qs || next == u"も"_qs)
        return Hou::Person;
    for (size_t k = i - 1; k > 0 && k + 4 > i; --k)
        if (tokens[k - 1].pos == u"接頭詞"_qs && (tokens[k - 1].surface == u"お"_qs || tokens[k - 1].surface == u"ご"_qs))
            return Hou::Person;
    return Hou::Unsure;
}

// The parts of place names that read more than one way where the dictionary
// takes them as a suffix of their own (港南町 コウナンマチ or コウナンチョウ).
bool readsTwoWays(const Token& t)
{
    return t.pos1 == u"接尾"_qs && t.surface.size() == 1 && QStringView(u"町村谷原上下中高戸山市平").contains(t.surface.front());
}

// The noun words that end at token i, as one: the compound to name in a doubt.
QString compoundBefore(const std::vector<Token>& tokens, size_t i)
{
    size_t from = i;
    while (from > 0 && tokens[from - 1].pos == u"名詞"_qs && !tokens[from - 1].user
        && std::all_of(tokens[from - 1].surface.cbegin(), tokens[from - 1].surface.cend(), isKanjiOrHiragana))
        --from;
    QString out;
    for (size_t k = from; k <= i; ++k)
        out += tokens[k].surface;
    return out;
}

// Counters a kanji numeral comes before outside names (三丁目, 二番).
bool countsOutsideNames(const QString& counter)
{
    static const QStringList counters { u"丁目"_qs, u"番"_qs, u"番地"_qs, u"条"_qs, u"号"_qs, u"区"_qs, u"線"_qs,
        u"系統"_qs, u"分"_qs, u"時"_qs, u"円"_qs, u"人"_qs, u"つ"_qs, u"回"_qs, u"階"_qs, u"月"_qs };
    return counters.contains(counter);
}

const QString kRoute = u"系統"_qs;
} // namespace

QString composeReading(const std::vector<Token>& tokens, std::vector<Doubt>* doubts)
{
    QString out;
    const size_t n = tokens.size();
    size_t i = 0;
    QString lastCounter; // of the number just read: 月 makes 1日 a date
    size_t lastPiece = n; // the token of the last kanji read alone
    auto doubt = [&](const QString& word, Doubt::Kind kind) {
        if (!doubts)
            return;
        // Kanji read one by one make one doubtful word (輪 西: 輪西).
        if (kind == Doubt::Kind::SingleKanji && lastPiece + 1 == i && !doubts->empty())
            doubts->back().word += word;
        else
            doubts->push_back({ word, kind });
        if (kind == Doubt::Kind::SingleKanji)
            lastPiece = i;
    };
    while (i < n) {
        const Token& t = tokens[i];
        if (!t.pieceOf.isEmpty()) {
            // A piece of a word no dictionary knows: its reading is a guess,
            // named once for the whole word.
            if (isAllKatakana(t.pronunciation))
                out += markLongVowels(t.pronunciation, LongVowels::EOnly, t.surface);
            else
                out += fallbackReading(t.surface);
            if (i == 0 || tokens[i - 1].pieceOf != t.pieceOf)
                doubt(t.pieceOf, Doubt::Kind::Guessed);
            lastCounter.clear();
            ++i;
            continue;
        }
        if (const auto time = timeAt(tokens, i)) {
            out += numberForm(*time);
            i += 3;
            lastCounter.clear();
            continue;
        }
        // ¥230 reads as 230円.
        if (t.surface == u"¥" && i + 1 < n) {
            const auto amount = numberAt(tokens, i + 1);
            if (amount && amount->asNumber && amount->fraction.isEmpty()) {
                out += numberForm(numberReading(amount->value) + u"エン"_qs);
                i = amount->next;
                lastCounter.clear();
                continue;
            }
        }
        auto number = t.user ? std::nullopt : numberAt(tokens, i);
        if (number) {
            const size_t j = number->next;
            // A time says no leading zero: 7時05分 シチジゴフン; 7時00分 is シチジ.
            const QString unit = j < n && !tokens[j].user ? tokens[j].surface : QString();
            if (number->digits.size() == 2 && number->digits[0] == u'0' && (unit == u"分"_qs || unit == u"時"_qs)) {
                number->asNumber = true;
                number->value = number->digits.toULongLong();
            }
            if (number->asNumber && number->value == 0 && unit == u"分"_qs && i > 0 && tokens[i - 1].surface == u"時"_qs) {
                i = j + 1;
                lastCounter.clear();
                continue;
            }
            // Kanji numerals inside a name read as the name does (七戸 シチノヘ,
            // 二本木 ニホンギ), seldom as counted.
            if (number->digits.isEmpty() && !(i > 0 && tokens[i - 1].surface == u"第"_qs)) {
                // 戸 counts houses, seldom on a bus: 七戸, 六戸 are places.
                const bool counted = j < n && tokens[j].surface != u"戸"_qs
                    && (tokens[j].pos2 == u"助数詞"_qs || countsOutsideNames(tokens[j].surface));
                const bool cross = j < n && tokens[j].surface == u"字"_qs; // 十字街, 十字路
                const bool nameAfter = counted && j + 1 < n && isKanjiWord(tokens[j + 1])
                    && tokens[j + 1].pos1 != u"接尾"_qs && !countsOutsideNames(tokens[j].surface);
                const bool nameBefore = i > 0 && isKanjiWord(tokens[i - 1]) && tokens[i - 1].pos != u"接頭詞"_qs;
                if (!cross && (!counted || nameAfter || (nameBefore && !countsOutsideNames(unit)))) {
                    // The numeral and what it counts, or the whole name it is in.
                    QString word;
                    for (size_t k = i; k < (counted || (j < n && isKanjiWord(tokens[j])) ? j + 1 : j) && k < n; ++k)
                        word += tokens[k].surface;
                    doubt(nameBefore ? compoundBefore(tokens, std::min(j, n - 1)) : word, Doubt::Kind::NumberInName);
                }
            }
            // Route numbers of four digits and more are codes: 1011系統 イチマルイチイチ.
            const bool route
                = (j < n && tokens[j].surface == kRoute) || (i > 0 && tokens[i - 1].surface == kRoute);
            if (route && number->digits.size() >= 4 && number->fraction.isEmpty()) {
                out += codeDigitsReading(number->digits);
                i = j;
                lastCounter.clear();
                continue;
            }
            if (number->asNumber && number->fraction.isEmpty() && j < n && !tokens[j].user) {
                const bool afterMonth = lastCounter == u"月"_qs;
                const QString& counter = tokens[j].surface;
                const QString withCounter = numberWithCounter(number->value, counter, afterMonth);
                // Kanji numerals before a kanji are mostly part of a word (十字街).
                if (number->digits.isEmpty())
                    ;
                else if (counter == u"日"_qs && number->value == 1 && !afterMonth
                    && (j + 1 >= n || tokens[j + 1].pos != u"名詞"_qs)) // 1日乗車券 is a length
                    doubt(QString::number(number->value) + counter, Doubt::Kind::Number);
                else if (withCounter.isEmpty() && tokens[j].pos2 == u"助数詞"_qs && !readsAsNumber(counter))
                    doubt(tokens[i].surface + counter, Doubt::Kind::Number);
                if (!withCounter.isEmpty()) {
                    out += numberForm(withCounter);
                    lastCounter = counter;
                    i = j + 1;
                    continue;
                }
            }
            out += numberForm(number->asNumber ? numberReading(number->value) : digitsReading(number->digits));
            if (!number->fraction.isEmpty())
                out += u"テン"_qs + digitsReading(number->fraction);
            i = j;
            lastCounter.clear();
            continue;
        }
        QString unread;
        if (t.user) {
            out += markLongVowels(t.pronunciation, LongVowels::All, t.surface);
        } else if (t.pos == u"記号"_qs) {
            out += symbolReading(t, &unread);
        } else if (t.surface == u"方"_qs && i > 0 && t.pos == u"名詞"_qs) {
            const Hou hou = houAt(tokens, i);
            out += hou == Hou::Direction ? u"ホー"_qs : u"カタ"_qs;
            if (hou == Hou::Unsure)
                doubt(compoundBefore(tokens, i > 1 ? i - 2 : 0) + u"の方"_qs, Doubt::Kind::PersonOrPlace);
        } else if (t.surface == u"橋"_qs && t.pos1 == u"接尾"_qs && i > 0 && isKanjiWord(tokens[i - 1])) {
            out += u"バシ"_qs; // a bridge of a place: 赤羽橋 アカバネバシ
        } else if (t.surface == u"口"_qs && t.pronunciation == u"クチ"_qs && i > 0
            && isKanjiWord(tokens[i - 1])) {
            out += u"グチ"_qs; // the way to a place: 安田口 ヤスダグチ (but 田の口 タノクチ)
        } else if (t.surface == u"中"_qs && t.pos1 == u"接尾"_qs && i > 0
            && (tokens[i - 1].surface.endsWith(u"団地"_qs) || tokens[i - 1].surface.endsWith(u"丁目"_qs))) {
            out += u"ナカ"_qs; // the middle of an estate or a block: 山陽団地中 サンヨウダンチナカ
        } else if ((t.surface == u"ケ"_qs || t.surface == u"ヶ"_qs) && i > 0 && i + 1 < n
            && isKanjiWord(tokens[i - 1]) && isKanjiWord(tokens[i + 1])) {
            out += u"ガ"_qs; // between the parts of a name: 菊ケ峠 キクガトウゲ
        } else if (isAllKatakana(t.pronunciation)) {
            // The dictionary marks long o and u; a long e it spells エイ.
            const bool inflected = t.pos == u"動詞"_qs || t.pos == u"助動詞"_qs || t.pos == u"助詞"_qs;
            out += inflected ? t.pronunciation : markLongVowels(t.pronunciation, LongVowels::EOnly, t.surface);
            if (t.repeated)
                doubt(compoundBefore(tokens, i), Doubt::Kind::Repeated);
            else if (isSingleKanjiPiece(tokens, i))
                doubt(t.surface, Doubt::Kind::SingleKanji);
            else if (readsTwoWays(t) && i > 0 && isKanjiWord(tokens[i - 1]))
                doubt(compoundBefore(tokens, i), Doubt::Kind::TwoWays);
        } else {
            out += fallbackReading(t.surface, &unread);
        }
        const bool guessedWord = t.guessed && !t.user && std::any_of(t.surface.cbegin(), t.surface.cend(), isKanjiOrHiragana);
        if (!unread.isEmpty() && !guessedWord)
            doubt(unread, Doubt::Kind::Unread);
        if (guessedWord)
            doubt(t.surface, Doubt::Kind::Guessed);
        lastCounter.clear();
        ++i;
    }
    return tidy(out);
}

} // namespace KanaReading

namespace {
// MeCab is opened with the first reader, which the speech engine makes at the
// first utterance.
struct MecabApi {
    decltype(&::mecab_new) mecab_new = nullptr;
    decltype(&::mecab_destroy) mecab_destroy = nullptr;
    decltype(&::mecab_sparse_tonode2) mecab_sparse_tonode2 = nullptr;
    decltype(&::mecab_lattice_new) mecab_lattice_new = nullptr;
    decltype(&::mecab_lattice_destroy) mecab_lattice_destroy = nullptr;
    decltype(&::mecab_lattice_clear) mecab_lattice_clear = nullptr;
    decltype(&::mecab_lattice_set_sentence2) mecab_lattice_set_sentence2 = nullptr;
    decltype(&::mecab_lattice_set_request_type) mecab_lattice_set_request_type = nullptr;
    decltype(&::mecab_lattice_set_feature_constraint) mecab_lattice_set_feature_constraint = nullptr;
    decltype(&::mecab_lattice_get_bos_node) mecab_lattice_get_bos_node = nullptr;
    decltype(&::mecab_parse_lattice) mecab_parse_lattice = nullptr;
    decltype(&::mecab_lattice_next) mecab_lattice_next = nullptr;
    decltype(&::mecab_lattice_get_begin_nodes) mecab_lattice_get_begin_nodes = nullptr;
};

// Null when the library or one of its functions is missing: no reader then.
const MecabApi* loadMecab()
{
    return lazyApi<MecabApi>(RuntimeLibraries::Mecab, [](const LazyLibrary& library, MecabApi& api) {
        return library.bind(api.mecab_new, "mecab_new") && library.bind(api.mecab_destroy, "mecab_destroy")
            && library.bind(api.mecab_sparse_tonode2, "mecab_sparse_tonode2")
            && library.bind(api.mecab_lattice_new, "mecab_lattice_new")
            && library.bind(api.mecab_lattice_destroy, "mecab_lattice_destroy")
            && library.bind(api.mecab_lattice_clear, "mecab_lattice_clear")
            && library.bind(api.mecab_lattice_set_sentence2, "mecab_lattice_set_sentence2")
            && library.bind(api.mecab_lattice_set_request_type, "mecab_lattice_set_request_type")
            && library.bind(api.mecab_lattice_set_feature_constraint, "mecab_lattice_set_feature_constraint")
            && library.bind(api.mecab_lattice_get_bos_node, "mecab_lattice_get_bos_node")
            && library.bind(api.mecab_parse_lattice, "mecab_parse_lattice")
            && library.bind(api.mecab_lattice_next, "mecab_lattice_next")
            && library.bind(api.mecab_lattice_get_begin_nodes, "mecab_lattice_get_begin_nodes");
    });
}

// For code that runs only on a tagger the library made.
const MecabApi& mecab()
{
    return *loadMecab();
}
} // namespace

KanaReader::KanaReader(void* tagger, bool withUserDictionary)
    : m_tagger(tagger)
    , m_withUserDictionary(withUserDictionary)
{
}

KanaReader::~KanaReader()
{
    if (m_lattice)
        mecab().mecab_lattice_destroy(static_cast<mecab_lattice_t*>(m_lattice));
    mecab().mecab_destroy(static_cast<mecab_t*>(m_tagger));
}

QString KanaReader::defaultDictionaryDir()
{
    for (const char* dir :
        { "/var/lib/mecab/dic/ipadic-utf8", "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
            "/usr/lib/mecab/dic/ipadic-utf8", "/usr/local/lib/mecab/dic/ipadic-utf8" }) {
        if (dictionaryPresent(QString::fromLatin1(dir)))
            return QString::fromLatin1(dir);
    }
    return {};
}

QString KanaReader::defaultUserDictionary()
{
    // Beside the program in the build folder, in the data folder once installed.
    const QString exeDir
        = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    for (const QString& dir : { exeDir, AppInfo::installedDataFolder(exeDir) }) {
        const QFileInfo f(dir + QStringLiteral("/bus.dic"));
        if (f.isFile() && f.isReadable() && f.size() > 0)
            return f.absoluteFilePath();
    }
    return {};
}

bool KanaReader::dictionaryPresent(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    for (const char* name : { "dicrc", "sys.dic", "unk.dic", "matrix.bin", "char.bin" }) {
        const QFileInfo f(dir + u'/' + QLatin1String(name));
        if (!f.isFile() || !f.isReadable() || f.size() == 0)
            return false;
    }
    return true;
}

std::unique_ptr<KanaReader> KanaReader::open(const QString& dictionaryDir)
{
    return open(dictionaryDir, defaultUserDictionary());
}

std::unique_ptr<KanaReader> KanaReader::open(const QString& dictionaryDir, const QString& userDictionary)
{
    const MecabApi* api = loadMecab();
    if (!api || !dictionaryPresent(dictionaryDir))
        return nullptr;
    // No rc file: the dictionary named here and nothing from /etc/mecabrc,
    // whose default dictionary may be another one. Arguments one by one, so
    // that paths may hold spaces.
    std::vector<QByteArray> args { "mecab", "-r", "/dev/null", "-d", dictionaryDir.toLocal8Bit() };
    if (!userDictionary.isEmpty()) {
        args.push_back("-u");
        args.push_back(userDictionary.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    mecab_t* tagger = api->mecab_new(int(argv.size()), argv.data());
    if (!tagger) // a user dictionary that does not fit this one: do without it
        return userDictionary.isEmpty() ? nullptr : open(dictionaryDir, QString());
    // The dictionary must be the UTF-8 IPA one: check with a known word.
    std::unique_ptr<KanaReader> reader(new KanaReader(tagger, !userDictionary.isEmpty()));
    const auto tokens = reader->analyse(u"次は"_qs);
    if (tokens.size() != 2 || tokens[1].pronunciation != u"ワ"_qs)
        return userDictionary.isEmpty() ? nullptr : open(dictionaryDir, QString());
    return reader;
}

bool KanaReader::hasUserDictionary() const
{
    return m_withUserDictionary;
}

namespace {
// Old and variant forms of kanji that names keep (髙島屋, 山﨑, 德島) and the
// dictionary does not have, with the common form it reads them by. Each pair
// takes three bytes in UTF-8 alike.
constexpr std::pair<char16_t, char16_t> kCommonForms[]
    = { { u'德', u'徳' }, { u'嵜', u'崎' }, { u'彅', u'薙' }, { u'栁', u'柳' }, { u'槗', u'橋' },
          { u'淸', u'清' }, { u'濵', u'浜' }, { u'瀨', u'瀬' }, { u'曻', u'昇' }, { u'逹', u'達' },
          { u'邉', u'辺' }, { u'邊', u'辺' }, { u'邨', u'村' }, { u'靑', u'青' }, { u'髙', u'高' },
          { u'齋', u'斎' }, { u'\uFA11', u'崎' }, { u'\uFA14', u'欅' } };

// The text in UTF-8 as MeCab is given it: the variant forms in their common
// form. A word is at the same bytes in it as in the text as written.
QByteArray dictionaryForm(const QString& text)
{
    QString common = text;
    for (QChar& c : common)
        for (const auto& [variant, form] : kCommonForms)
            if (c == QChar(variant)) {
                c = QChar(form);
                break;
            }
    return common.toUtf8();
}

// The node's word as written: MeCab's surface points into dictionary, the
// same bytes of written hold the text as the user wrote it.
KanaReading::Token tokenOf(const mecab_node_t* node, const QByteArray& written, const QByteArray& dictionary)
{
    KanaReading::Token t;
    t.surface
        = QString::fromUtf8(written.constData() + (node->surface - dictionary.constData()), node->length);
    const QStringList f = QString::fromUtf8(node->feature).split(u',');
    t.pos = f.value(0);
    t.pos1 = f.value(1);
    t.pos2 = f.value(2);
    const QString pron = f.value(8);
    t.pronunciation = pron == u"*" ? QString() : pron;
    t.guessed = node->stat == MECAB_UNK_NODE;
    return t;
}

// The user's words are place names to the words around them (輪西行き ワニシユキ).
constexpr const char* kUserWordFeature = "名詞,固有名詞,地域";
} // namespace

std::vector<KanaReading::Token> KanaReader::dictionaryWords(const QString& text) const
{
    std::vector<KanaReading::Token> tokens;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray dictionary = dictionaryForm(text);
    auto* tagger = static_cast<mecab_t*>(m_tagger);
    const mecab_node_t* node
        = mecab().mecab_sparse_tonode2(tagger, dictionary.constData(), size_t(dictionary.size()));
    for (; node; node = node->next)
        if (node->stat == MECAB_NOR_NODE || node->stat == MECAB_UNK_NODE)
            tokens.push_back(tokenOf(node, utf8, dictionary));
    return tokens;
}

std::vector<KanaReading::Token> KanaReader::analyse(const QString& text) const
{
    if (text.isEmpty())
        return {};
    std::vector<KanaReading::Token> tokens = dictionaryWords(text);
    readUnknowns(tokens);
    readRepeats(tokens);
    return tokens;
}

void KanaReader::readRepeats(std::vector<KanaReading::Token>& tokens) const
{
    // A 々 the dictionary left alone (木内々) repeats the kanji before it.
    for (size_t i = 1; i < tokens.size(); ++i) {
        KanaReading::Token& t = tokens[i];
        const QString& before = tokens[i - 1].surface;
        if (t.surface != u"々"_qs || before.isEmpty() || before.back() == u'々' || !before.back().isLetter())
            continue;
        QString kana;
        for (const KanaReading::Token& k : analyse(QString(before.back())))
            kana += k.pronunciation;
        if (kana.isEmpty())
            continue;
        t.pos = u"名詞"_qs;
        t.pos1 = u"接尾"_qs;
        t.pronunciation = kana;
        t.repeated = true;
    }
}

namespace {
// A kanji of the dictionaries' words; 々 is read apart (readRepeats).
bool isKanjiChar(QChar c)
{
    return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF;
}

bool hasKanji(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), isKanjiChar);
}
} // namespace

std::vector<KanaReading::Token> KanaReader::piecesOf(const QString& word) const
{
    // The word alone, without the words around it, often splits into words
    // the dictionary has (二福小古城池高前); what still does not is read
    // character by character.
    std::vector<KanaReading::Token> alone = dictionaryWords(word);
    std::vector<KanaReading::Token> pieces;
    for (KanaReading::Token& t : alone) {
        const bool unknown = t.guessed && t.pronunciation.isEmpty() && hasKanji(t.surface);
        const bool oneCharacter
            = t.surface.size() == 1 || (t.surface.size() == 2 && t.surface[0].isHighSurrogate());
        if (!unknown || oneCharacter) { // a kanji the dictionary does not have at all stays unread
            pieces.push_back(std::move(t));
            continue;
        }
        for (qsizetype k = 0; k < t.surface.size();) {
            const qsizetype length = t.surface[k].isHighSurrogate() && k + 1 < t.surface.size() ? 2 : 1;
            const std::vector<KanaReading::Token> one = piecesOf(t.surface.mid(k, length));
            pieces.insert(pieces.end(), one.begin(), one.end());
            k += length;
        }
    }
    return pieces;
}

void KanaReader::readUnknowns(std::vector<KanaReading::Token>& tokens) const
{
    // A name no dictionary knows is still spoken, as best its pieces read,
    // rather than left out of the announcement.
    std::vector<KanaReading::Token> out;
    out.reserve(tokens.size());
    for (KanaReading::Token& t : tokens) {
        if (!t.guessed || t.user || !t.pronunciation.isEmpty() || !hasKanji(t.surface)) {
            out.push_back(std::move(t));
            continue;
        }
        for (KanaReading::Token& piece : piecesOf(t.surface)) {
            piece.pieceOf = t.surface;
            out.push_back(std::move(piece));
        }
    }
    tokens = std::move(out);
}

bool KanaReader::parse(
    const QString& text, std::vector<UserReadings::Match> found, bool nbest, UserWords* userWords) const
{
    const MecabApi& api = mecab();
    if (!m_lattice)
        m_lattice = api.mecab_lattice_new();
    auto* lattice = static_cast<mecab_lattice_t*>(m_lattice);
    if (!lattice)
        return false;
    userWords->utf8 = text.toUtf8();
    userWords->dictionary = dictionaryForm(text);
    const QByteArray& sentence = userWords->dictionary;
    api.mecab_lattice_clear(lattice);
    api.mecab_lattice_set_request_type(lattice, nbest ? MECAB_NBEST : MECAB_ONE_BEST);
    api.mecab_lattice_set_sentence2(lattice, sentence.constData(), size_t(sentence.size()));
    // Byte offsets of the user words, with their readings by start.
    qsizetype chars = 0, bytes = 0;
    auto advance = [&](qsizetype to) {
        bytes += text.mid(chars, to - chars).toUtf8().size();
        chars = to;
    };
    // MeCab puts the white space before a word into the word, and ends the
    // process when a constraint starts at the word after it: each constraint
    // takes that white space in.
    auto isMecabSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == QChar(0xD0); };
    qsizetype previousEnd = 0;
    userWords->found = std::move(found);
    for (const UserReadings::Match& m : userWords->found) {
        const QStringView word = QStringView(text).mid(m.pos, m.length);
        if (std::all_of(word.begin(), word.end(), isMecabSpace))
            continue;
        qsizetype from = m.pos;
        while (from > previousEnd && isMecabSpace(text[from - 1]))
            --from;
        advance(from);
        const qsizetype constraintBegin = bytes;
        advance(m.pos);
        const qsizetype begin = bytes;
        advance(m.pos + m.length);
        api.mecab_lattice_set_feature_constraint(lattice, size_t(constraintBegin), size_t(bytes), kUserWordFeature);
        userWords->byStart.insert(begin, &m);
        previousEnd = m.pos + m.length;
    }
    return api.mecab_parse_lattice(static_cast<mecab_t*>(m_tagger), lattice);
}

std::vector<KanaReading::Token> KanaReader::analyse(const QString& text, const UserReadings& user) const
{
    std::vector<UserReadings::Match> found = user.matches(text);
    if (found.empty())
        return analyse(text);
    // One parse with each user word held to one word of its place-name kind.
    UserWords words;
    if (!parse(text, std::move(found), false, &words))
        return analyse(text);
    std::vector<KanaReading::Token> tokens;
    const MecabApi& api = mecab();
    for (const mecab_node_t* node = api.mecab_lattice_get_bos_node(static_cast<mecab_lattice_t*>(m_lattice)); node;
         node = node->next) {
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        KanaReading::Token t = tokenOf(node, words.utf8, words.dictionary);
        const qsizetype at = node->surface - words.dictionary.constData();
        if (const UserReadings::Match* m = words.byStart.value(at); m && t.surface.size() == m->length) {
            t.pos = u"名詞"_qs;
            t.pos1 = u"固有名詞"_qs;
            t.pronunciation = m->reading;
            t.user = true;
            t.guessed = false;
        }
        tokens.push_back(std::move(t));
    }
    readUnknowns(tokens);
    readRepeats(tokens);
    return tokens;
}

namespace {
// One analysis of the text: each word's span in bytes and its pronunciation.
struct Path {
    struct Word {
        qsizetype begin, end;
        QString pronunciation;
        bool kanji;
    };
    std::vector<Word> words;
    long cost = 0;
};

// The kana without their voicing marks: readings that differ only in
// voicing (ナカジマ, ナカシマ) are the dictionary's guess at a sound change,
// which names do either way.
QString devoiced(const QString& kana)
{
    QString out = kana.normalized(QString::NormalizationForm_D);
    out.remove(QChar(0x3099)).remove(QChar(0x309A));
    return out;
}

Path pathFrom(const mecab_node_t* bos, const QByteArray& written, const QByteArray& dictionary)
{
    Path path;
    const mecab_node_t* prev = bos;
    for (const mecab_node_t* node = bos->next; node; prev = node, node = node->next) {
        // The word's own cost and that of joining it to the one before.
        long join = 0;
        for (const mecab_path_t* p = node->lpath; p; p = p->lnext)
            if (p->lnode == prev) {
                join = p->cost;
                break;
            }
        path.cost += node->wcost + join;
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        const KanaReading::Token t = tokenOf(node, written, dictionary);
        const qsizetype begin = node->surface - dictionary.constData();
        path.words.push_back({ begin, begin + node->length, t.pronunciation, hasKanji(t.surface) });
    }
    return path;
}
} // namespace

std::vector<KanaReading::Doubt> KanaReader::otherReadings(const QString& text, const UserReadings& user) const
{
    std::vector<KanaReading::Doubt> out;
    UserWords words;
    if (text.isEmpty() || !parse(text, user.matches(text), true, &words))
        return out;
    const MecabApi& api = mecab();
    auto* lattice = static_cast<mecab_lattice_t*>(m_lattice);
    const Path best = pathFrom(api.mecab_lattice_get_bos_node(lattice), words.utf8, words.dictionary);
    auto add = [&](const QString& word, const QString& other) {
        if (std::none_of(out.cbegin(), out.cend(), [&](const KanaReading::Doubt& d) { return d.word == word; }))
            out.push_back({ word, KanaReading::Doubt::Kind::OtherReading, other });
    };
    // A common word of two kanji or more that the dictionary also has as a
    // place or person name read otherwise, at nearly the cost of the common
    // word: 春日 シュンジツ, as a name カスガ.
    for (const mecab_node_t* node = api.mecab_lattice_get_bos_node(lattice)->next; node; node = node->next) {
        if (node->stat != MECAB_NOR_NODE)
            continue;
        const KanaReading::Token t = tokenOf(node, words.utf8, words.dictionary);
        const qsizetype begin = node->surface - words.dictionary.constData();
        if (t.pos != u"名詞"_qs || t.pos1 == u"固有名詞"_qs || t.pos1 == u"接尾"_qs || t.pos1 == u"数"_qs
            || t.surface.size() < 2 || !std::all_of(t.surface.cbegin(), t.surface.cend(), isKanjiChar)
            || words.byStart.contains(begin))
            continue;
        const mecab_node_t* closest = nullptr;
        const size_t at = size_t(begin - (node->rlength - node->length)); // the white space before is the node's
        for (const mecab_node_t* alt = api.mecab_lattice_get_begin_nodes(lattice, at); alt; alt = alt->bnext) {
            if (alt == node || alt->stat != MECAB_NOR_NODE || alt->length != node->length
                || alt->wcost - node->wcost > kNameCostGap)
                continue;
            const KanaReading::Token a = tokenOf(alt, words.utf8, words.dictionary);
            if (a.pos == u"名詞"_qs && a.pos1 == u"固有名詞"_qs && !a.pronunciation.isEmpty()
                && devoiced(a.pronunciation) != devoiced(t.pronunciation) && (!closest || alt->wcost < closest->wcost))
                closest = alt;
        }
        if (closest)
            add(t.surface, tokenOf(closest, words.utf8, words.dictionary).pronunciation);
    }
    for (int k = 1; k < kAlternatives && api.mecab_lattice_next(lattice); ++k) {
        const Path other = pathFrom(api.mecab_lattice_get_bos_node(lattice), words.utf8, words.dictionary);
        if (other.cost - best.cost > kAlternativeCostGap)
            break;
        // Between the places where both paths start a word, the readings of
        // the kanji that differ.
        size_t a = 0, b = 0;
        while (a < best.words.size() && b < other.words.size()) {
            const qsizetype begin = best.words[a].begin;
            QString mine = best.words[a].pronunciation, theirs = other.words[b].pronunciation;
            bool kanji = best.words[a].kanji;
            qsizetype endA = best.words[a++].end, endB = other.words[b++].end;
            while (endA != endB && a < best.words.size() && b < other.words.size()) {
                if (endA < endB) {
                    kanji |= best.words[a].kanji;
                    mine += best.words[a].pronunciation;
                    endA = best.words[a++].end;
                } else {
                    theirs += other.words[b].pronunciation;
                    endB = other.words[b++].end;
                }
            }
            if (!kanji || theirs.isEmpty() || devoiced(mine) == devoiced(theirs))
                continue;
            const QString word = QString::fromUtf8(words.utf8.constData() + begin, endA - begin);
            if (words.byStart.contains(begin))
                continue; // the user's own reading
            add(word, theirs);
        }
    }
    return out;
}

QString KanaReader::reading(const QString& text) const
{
    return reading(text, *UserReadings::current());
}

QString KanaReader::reading(const QString& text, const UserReadings& user, std::vector<KanaReading::Doubt>* doubts) const
{
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    const QString reading = KanaReading::composeReading(analyse(normal, user), doubts);
    if (doubts) {
        // A name the dictionary would read otherwise at nearly the same cost.
        for (KanaReading::Doubt& d : otherReadings(normal, user))
            // Numbers with their counters are read by rule, not as the dictionary has them.
            if (!KanaReading::isKanjiNumeral(d.word.front()) && !d.word.front().isDigit()
                && std::none_of(doubts->cbegin(), doubts->cend(),
                    [&](const KanaReading::Doubt& e) { return e.word.contains(d.word) || d.word.contains(e.word); }))
                doubts->push_back(std::move(d));
    }
    return reading;
}
