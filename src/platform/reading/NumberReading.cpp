// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading/NumberReading.h"

#include <array>

namespace KanaReading {

namespace {
const std::array<QString, 10> kDigits { u"ゼロ"_qs, u"イチ"_qs, u"ニ"_qs, u"サン"_qs, u"ヨン"_qs, u"ゴ"_qs,
    u"ロク"_qs, u"ナナ"_qs, u"ハチ"_qs, u"キュウ"_qs };

// Each place of a group of four digits, digit by digit, with its sound
// changes (三千 サンゼン, 六百 ロッピャク, …).
const std::array<QString, 10> kThousands { QString(), u"セン"_qs, u"ニセン"_qs, u"サンゼン"_qs, u"ヨンセン"_qs,
    u"ゴセン"_qs, u"ロクセン"_qs, u"ナナセン"_qs, u"ハッセン"_qs, u"キュウセン"_qs };
const std::array<QString, 10> kHundreds { QString(), u"ヒャク"_qs, u"ニヒャク"_qs, u"サンビャク"_qs, u"ヨンヒャク"_qs,
    u"ゴヒャク"_qs, u"ロッピャク"_qs, u"ナナヒャク"_qs, u"ハッピャク"_qs, u"キュウヒャク"_qs };
const std::array<QString, 10> kTens { QString(), u"ジュウ"_qs, u"ニジュウ"_qs, u"サンジュウ"_qs, u"ヨンジュウ"_qs,
    u"ゴジュウ"_qs, u"ロクジュウ"_qs, u"ナナジュウ"_qs, u"ハチジュウ"_qs, u"キュウジュウ"_qs };

// 1..9999 within one group of four digits; big says the group is above the
// ones group, where a lone 千 reads イッセン.
QString groupReading(int n, bool big)
{
    const int th = n / 1000, hu = n / 100 % 10, te = n / 10 % 10, on = n % 10;
    QString out = th == 1 && big ? u"イッセン"_qs : kThousands[size_t(th)];
    out += kHundreds[size_t(hu)] + kTens[size_t(te)];
    if (on > 0)
        out += kDigits[size_t(on)];
    return out;
}

// Replaces the ending from of text with to; false when it does not end so.
bool replaceEnding(QString& text, const QString& from, const QString& to)
{
    if (!text.endsWith(from))
        return false;
    text.chop(from.size());
    text += to;
    return true;
}

// The small-tsu form before a k/s/t/p sound: イチ→イッ, ハチ→ハッ, ジュウ→ジュッ,
// and before k and p only ロク→ロッ, ヒャク→ヒャッ.
bool geminate(QString& r, bool alsoRokuHyaku)
{
    if (replaceEnding(r, u"イチ"_qs, u"イッ"_qs) || replaceEnding(r, u"ハチ"_qs, u"ハッ"_qs)
        || replaceEnding(r, u"ジュウ"_qs, u"ジュッ"_qs))
        return true;
    return alsoRokuHyaku
        && (replaceEnding(r, u"ロク"_qs, u"ロッ"_qs) || replaceEnding(r, u"ヒャク"_qs, u"ヒャッ"_qs));
}

// The first kana of an h-row counter made p (フン→プン) or b (ホン→ボン).
QString voicedH(const QString& kana, bool plosive)
{
    static const QString h = u"ハヒフヘホ"_qs, p = u"パピプペポ"_qs, b = u"バビブベボ"_qs;
    const qsizetype k = h.indexOf(kana.front());
    if (k < 0)
        return kana;
    return (plosive ? p : b)[k] + kana.mid(1);
}

enum class Row { K, S, T, H };

struct Counter {
    const char16_t* surface;
    const char16_t* kana;
    Row row;
    bool threeVoiced; // h-row: after 3 (and 千, 万) b as in サンボン, else p as in サンプン
    bool fourPlosive; // h-row: after 4 p as in ヨンプン
};

// Counters whose first sound changes after a number; the others read as
// the dictionary has them.
const Counter* findCounter(const QString& surface)
{
    static const Counter counters[] = {
        { u"分", u"フン", Row::H, false, true },
        { u"分間", u"フンカン", Row::H, false, true },
        { u"本", u"ホン", Row::H, true, false },
        { u"匹", u"ヒキ", Row::H, true, false },
        { u"杯", u"ハイ", Row::H, true, false },
        { u"泊", u"ハク", Row::H, false, true },
        { u"発", u"ハツ", Row::H, false, true },
        { u"品", u"ヒン", Row::H, false, true },
        { u"階", u"カイ", Row::K, false, false },
        { u"回", u"カイ", Row::K, false, false },
        { u"個", u"コ", Row::K, false, false },
        { u"ヶ所", u"カショ", Row::K, false, false },
        { u"か所", u"カショ", Row::K, false, false },
        { u"箇所", u"カショ", Row::K, false, false },
        { u"ヶ月", u"カゲツ", Row::K, false, false },
        { u"か月", u"カゲツ", Row::K, false, false },
        { u"カ月", u"カゲツ", Row::K, false, false },
        { u"区", u"ク", Row::K, false, false },
        { u"歳", u"サイ", Row::S, false, false },
        { u"才", u"サイ", Row::S, false, false },
        { u"冊", u"サツ", Row::S, false, false },
        { u"週", u"シュー", Row::S, false, false },
        { u"週間", u"シューカン", Row::S, false, false },
        { u"丁目", u"チョーメ", Row::T, false, false },
        { u"通", u"ツー", Row::T, false, false },
        { u"着", u"チャク", Row::T, false, false },
    };
    for (const Counter& c : counters)
        if (surface == QStringView(c.surface))
            return &c;
    return nullptr;
}

QString counterReading(quint64 n, const Counter& c)
{
    QString r = numberReading(n);
    const QString kana = QString::fromUtf16(c.kana);
    if (n == 0)
        return r + kana;
    switch (c.row) {
    case Row::K:
        geminate(r, true);
        if (QStringView(c.surface) == u"階" && r.endsWith(u"サン"_qs))
            return r + u"ガイ"_qs;
        return r + kana;
    case Row::S:
    case Row::T:
        geminate(r, false);
        return r + kana;
    case Row::H:
        if (geminate(r, true))
            return r + voicedH(kana, true);
        if (r.endsWith(u"サン"_qs) || r.endsWith(u"セン"_qs) || r.endsWith(u"マン"_qs))
            return r + voicedH(kana, !c.threeVoiced);
        if (c.fourPlosive && r.endsWith(u"ヨン"_qs))
            return r + voicedH(kana, true);
        return r + kana;
    }
    return r + kana;
}

// Days: 2日 フツカ … 10日 トオカ, 14日, 20日 ハツカ, 24日; 1日 is ツイタチ as a date
// and イチニチ as a length.
QString dayReading(quint64 n, bool date)
{
    static const std::array<QString, 11> days { QString(), u"ツイタチ"_qs, u"フツカ"_qs, u"ミッカ"_qs,
        u"ヨッカ"_qs, u"イツカ"_qs, u"ムイカ"_qs, u"ナノカ"_qs, u"ヨーカ"_qs, u"ココノカ"_qs, u"トーカ"_qs };
    if (n == 1 && !date)
        return u"イチニチ"_qs;
    if (n >= 1 && n <= 10)
        return days[size_t(n)];
    if (n == 20)
        return u"ハツカ"_qs;
    QString r = numberReading(n);
    if (n % 10 == 4 && n < 100)
        return r.chopped(2) + u"ヨッカ"_qs;
    replaceEnding(r, u"ナナ"_qs, u"シチ"_qs) || replaceEnding(r, u"キュウ"_qs, u"ク"_qs);
    return r + u"ニチ"_qs;
}

// 0 レイ, 4 ヨ, 7 シチ, 9 ク before 時; "" when the hour reads as the number.
QString hourReading(quint64 n)
{
    if (n == 0)
        return u"レイジ"_qs;
    QString r = numberReading(n);
    if (replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs) || replaceEnding(r, u"ナナ"_qs, u"シチ"_qs)
        || replaceEnding(r, u"キュウ"_qs, u"ク"_qs))
        return r + u"ジ"_qs;
    return {};
}
} // namespace

QString numberReading(quint64 n)
{
    if (n == 0)
        return kDigits[0];
    static const std::array<QString, 5> units { QString(), u"マン"_qs, u"オク"_qs, u"チョウ"_qs, u"ケイ"_qs };
    QString out;
    std::array<int, 5> groups {};
    for (int& g : groups) {
        g = int(n % 10000);
        n /= 10000;
    }
    for (int k = 4; k >= 0; --k) {
        if (groups[size_t(k)] == 0)
            continue;
        QString r = groupReading(groups[size_t(k)], k > 0);
        if (k >= 3) // 兆 and 京 start with a k sound: イッチョウ, ハッケイ, ジュッチョウ
            geminate(r, true);
        out += r + units[size_t(k)];
    }
    return out;
}

QString digitsReading(const QString& digits)
{
    QString out;
    for (QChar c : digits)
        if (c >= u'0' && c <= u'9')
            out += kDigits[size_t(c.unicode() - u'0')];
    return out;
}

QString codeDigitsReading(const QString& digits)
{
    QString out;
    for (QChar c : digits)
        if (c == u'0')
            out += u"マル"_qs;
        else if (c > u'0' && c <= u'9')
            out += kDigits[size_t(c.unicode() - u'0')];
    return out;
}

QString numberWithCounter(quint64 n, const QString& counter, bool afterMonth)
{
    // つ counts in the old numbers up to ten: 1つ ヒトツ, 3つ目 ミッツメ.
    if (counter == u"つ"_qs) {
        static const std::array<QString, 11> native { QString(), u"ヒトツ"_qs, u"フタツ"_qs, u"ミッツ"_qs,
            u"ヨッツ"_qs, u"イツツ"_qs, u"ムッツ"_qs, u"ナナツ"_qs, u"ヤッツ"_qs, u"ココノツ"_qs, u"トオ"_qs };
        return n >= 1 && n <= 10 ? native[size_t(n)] : QString();
    }
    if ((counter == u"歳"_qs || counter == u"才"_qs) && n == 20)
        return u"ハタチ"_qs;
    if (const Counter* c = findCounter(counter))
        return counterReading(n, *c);
    QString r = numberReading(n);
    if (counter == u"時"_qs)
        return hourReading(n);
    if (counter == u"時間"_qs) {
        const QString h = n == 0 ? QString() : hourReading(n); // 0時間 ゼロジカン
        return h.isEmpty() ? QString() : h + u"カン"_qs;
    }
    if (counter == u"円"_qs) {
        if (replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs))
            return r + u"エン"_qs;
        return {};
    }
    if (counter == u"人"_qs || counter == u"人掛け"_qs || counter == u"人がけ"_qs) {
        const QString tail = counter == u"人"_qs ? QString() : u"ガケ"_qs;
        if (n == 1)
            return u"ヒトリ"_qs + tail;
        if (n == 2)
            return u"フタリ"_qs + tail;
        replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs);
        return r + u"ニン"_qs + tail;
    }
    if (counter == u"月"_qs) {
        if (n == 4)
            return u"シガツ"_qs;
        replaceEnding(r, u"ナナ"_qs, u"シチ"_qs) || replaceEnding(r, u"キュウ"_qs, u"ク"_qs);
        return r + u"ガツ"_qs;
    }
    if (counter == u"日"_qs)
        return dayReading(n, afterMonth);
    if (counter == u"日間"_qs)
        return dayReading(n, false) + u"カン"_qs;
    if (counter == u"年"_qs) {
        if (replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs))
            return r + u"ネン"_qs;
        return {};
    }
    return {};
}

QString timeReading(int hour, int minute)
{
    const quint64 h = quint64(hour);
    QString out = hourReading(h);
    if (out.isEmpty())
        out = numberReading(h) + u"ジ"_qs;
    if (minute > 0)
        out += numberWithCounter(quint64(minute), u"分"_qs);
    return out;
}

bool isKanjiNumeral(QChar c)
{
    return QStringView(u"〇一二三四五六七八九十百千万億兆").contains(c);
}

std::optional<quint64> kanjiNumeralValue(QStringView text)
{
    static const QStringView digits = u"〇一二三四五六七八九";
    if (text.isEmpty())
        return std::nullopt;
    bool positional = true;
    for (QChar c : text) {
        if (!isKanjiNumeral(c))
            return std::nullopt;
        if (digits.indexOf(c) < 0)
            positional = false;
    }
    if (positional) { // 二〇二六
        if (text.size() > 16)
            return std::nullopt;
        quint64 v = 0;
        for (QChar c : text)
            v = v * 10 + quint64(digits.indexOf(c));
        return v;
    }
    // 二百三十: digits times 十, 百, 千 within a group of four, groups times 万, 億, 兆.
    quint64 total = 0, group = 0, digit = 0;
    bool haveDigit = false;
    quint64 lastBig = ~quint64(0);
    for (QChar c : text) {
        const qsizetype d = digits.indexOf(c);
        if (d >= 0) {
            if (haveDigit) // two digits in a row in a mixed numeral: not a number
                return std::nullopt;
            digit = quint64(d);
            haveDigit = true;
            continue;
        }
        const quint64 small = c == u'十' ? 10 : c == u'百' ? 100 : c == u'千' ? 1000 : 0;
        if (small) {
            group += (haveDigit ? digit : 1) * small;
            if (group > 9999) // 千千… is no number
                return std::nullopt;
        } else {
            const quint64 big = c == u'万' ? 10000ull : c == u'億' ? 100000000ull : 1000000000000ull;
            if (big >= lastBig)
                return std::nullopt;
            lastBig = big;
            const quint64 g = group + (haveDigit ? digit : 0);
            total += (g == 0 ? 1 : g) * big;
            group = 0;
        }
        digit = 0;
        haveDigit = false;
    }
    return total + group + (haveDigit ? digit : 0);
}

} // namespace KanaReading
