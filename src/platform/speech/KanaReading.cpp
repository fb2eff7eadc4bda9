// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/KanaReading.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <mecab.h>

namespace KanaReading {

namespace {
// Turns Japanese text into a katakana string for a speech voice. KanaReader normalises the text,
// splits it with MeCab and hands the tokens to composeReading, which reads runs of digits itself,
// uses the dictionary's katakana pronunciation for other words and spells out what is left
// character by character. Numbers are built in groups of four digits, and sound changes are made
// by rewriting the end of the finished reading, so the spellings in these tables must match the
// endings tested further down. A last pass tidies the punctuation.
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
    // The range runs from ァ to the long mark ー (U+30FC), so ー counts as katakana. The middle dot ・
    // lies inside it and is taken out because it is read as a pause.
    return c.unicode() >= 0x30A1 && c.unicode() <= 0x30FC && c != u'・';
}

bool isAllKatakana(const QString& s)
{
    // An empty pronunciation means the dictionary has none; it must fail here so that the caller
    // falls back to the surface.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isKatakana(c))
            return false;
    return true;
}

// 1..9999 within one group of four digits; big says the group is above the
// ones group, where a lone 千 reads イッセン.
QString groupReading(int n, bool big)
{
    QString out;
    // 3608 splits into 3, 6, 0 and 8 and gives サンゼンロッピャクハチ. A zero digit adds nothing, so 0 would
    // give an empty string; numberReading skips such groups.
    const int th = n / 1000, hu = n / 100 % 10, te = n / 10 % 10, on = n % 10;
    if (th == 1)
        out += big ? u"イッセン"_qs : u"セン"_qs;
    else if (th == 3)
        out += u"サンゼン"_qs;
    else if (th == 8)
        out += u"ハッセン"_qs;
    else if (th > 0)
        out += kDigits[size_t(th)] + u"セン"_qs;
    // A one is not spoken before hundreds and tens: 110 is ヒャクジュウ.
    if (hu == 1)
        out += u"ヒャク"_qs;
    else if (hu == 3)
        out += u"サンビャク"_qs;
    else if (hu == 6)
        out += u"ロッピャク"_qs;
    else if (hu == 8)
        out += u"ハッピャク"_qs;
    else if (hu > 0)
        out += kDigits[size_t(hu)] + u"ヒャク"_qs;
    if (te == 1)
        out += u"ジュウ"_qs;
    else if (te > 0)
        out += kDigits[size_t(te)] + u"ジュウ"_qs;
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

// The small-tsu form before a p/k/s sound: イチ→イッ, ロク→ロッ, ハチ→ハッ, ジュウ→ジュッ, ヒャク→ヒャッ.
bool geminate(QString& r)
{
    // The chain stops at the first match, so at most one ending is changed, in place: ニジュウ becomes
    // ニジュッ. When it returns false, r is as it was.
    return replaceEnding(r, u"イチ"_qs, u"イッ"_qs) || replaceEnding(r, u"ロク"_qs, u"ロッ"_qs)
        || replaceEnding(r, u"ハチ"_qs, u"ハッ"_qs) || replaceEnding(r, u"ジュウ"_qs, u"ジュッ"_qs)
        || replaceEnding(r, u"ヒャク"_qs, u"ヒャッ"_qs);
}

QString symbolReading(const Token& t);

// Words the dictionary does not know, read character by character.
QString fallbackReading(const QString& surface)
{
    QString out;
    // The order of the tests matters: ヶ and ヵ also pass isKatakana, so they come before it to be
    // read ガ and カ.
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
        // Anything else (unknown kanji, symbols) is not read.
    }
    return out;
}

QString symbolReading(const Token& t)
{
    if (t.pos1 == u"読点"_qs)
        return u"、"_qs;
    if (t.pos1 == u"句点"_qs)
        return u"。"_qs;
    if (t.pos1.startsWith(u"括弧"_qs) || t.pos1 == u"空白"_qs)
        return {};
    // A pronunciation that only repeats the symbol is passed over, and the characters decide
    // instead: "!" becomes "。" and an unknown sign is dropped.
    if (isAllKatakana(t.pronunciation) && t.pronunciation != t.surface)
        return t.pronunciation;
    return fallbackReading(t.surface);
}

// Drops a "ー" that follows no kana and punctuation at the start, and keeps
// one mark of a run of marks ("。" wins).
QString tidy(const QString& in)
{
    // "、ア、。ー" becomes "ア。": the first mark has nothing before it, "。" replaces the "、" already
    // written, and "ー" after a mark has no vowel to lengthen. Text made of marks alone gives "".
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

QString numberReading(quint64 n)
{
    if (n == 0)
        return kDigits[0];
    static const std::array<QString, 5> units { QString(), u"マン"_qs, u"オク"_qs, u"チョウ"_qs, u"ケイ"_qs };
    QString out;
    // Filled from the lowest four digits up, so groups[k] goes with units[k]. Five groups hold 20
    // digits, enough for the largest quint64.
    std::array<int, 5> groups {};
    for (int& g : groups) {
        g = int(n % 10000);
        n /= 10000;
    }
    // Spoken from the highest group down. An empty group loses its unit too: 100000005 has the
    // groups 5, 0 and 1 and reads イチオクゴ.
    for (int k = 4; k >= 0; --k) {
        if (groups[size_t(k)] == 0)
            continue;
        QString r = groupReading(groups[size_t(k)], k > 0);
        if (k >= 3) // 兆 and 京 start with a k sound: イッチョウ, ハッケイ, ジュッチョウ
            geminate(r);
        out += r + units[size_t(k)];
    }
    return out;
}

QString digitsReading(const QString& digits)
{
    QString out;
    // Characters other than 0 to 9 are skipped without a trace.
    for (QChar c : digits)
        if (c >= u'0' && c <= u'9')
            out += kDigits[size_t(c.unicode() - u'0')];
    return out;
}

QString numberWithCounter(quint64 n, const QString& counter)
{
    QString r = numberReading(n);
    if (counter == u"分"_qs) {
        // geminate changes r while it tests it, and the return uses the changed text: 10 gives
        // ジュップン. 3 keeps its ending and gives サンプン, while 2 falls through to ニフン.
        if (n > 0
            && (geminate(r) || r.endsWith(u"サン"_qs) || r.endsWith(u"ヨン"_qs) || r.endsWith(u"セン"_qs)
                || r.endsWith(u"マン"_qs)))
            return r + u"プン"_qs;
        return r + u"フン"_qs;
    }
    if (counter == u"本"_qs) {
        if (n > 0 && geminate(r))
            return r + u"ポン"_qs;
        // After サン this counter is voiced, unlike 分: 3 gives サンボン, and 1000 gives センボン.
        if (r.endsWith(u"サン"_qs) || (n > 0 && n % 1000 == 0 && r.endsWith(u"セン"_qs)))
            return r + u"ボン"_qs;
        return r + u"ホン"_qs;
    }
    if (counter == u"時"_qs) {
        // Endings are compared, not values, so 14 follows 4 and gives ジュウヨジ. An empty result tells
        // composeReading to read the number and the counter as separate words.
        if (replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs) || replaceEnding(r, u"ナナ"_qs, u"シチ"_qs)
            || replaceEnding(r, u"キュウ"_qs, u"ク"_qs))
            return r + u"ジ"_qs;
        return {};
    }
    if (counter == u"円"_qs) {
        if (replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs))
            return r + u"エン"_qs;
        return {};
    }
    if (counter == u"人"_qs) {
        // The whole number is compared here, so 21 stays regular: ニジュウイチニン. This counter always
        // gives a reading, never "".
        if (n == 1)
            return u"ヒトリ"_qs;
        if (n == 2)
            return u"フタリ"_qs;
        replaceEnding(r, u"ヨン"_qs, u"ヨ"_qs);
        return r + u"ニン"_qs;
    }
    return {};
}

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
    // Both scripts stand in the same order 0x60 apart: あ (U+3042) becomes ア (U+30A2).
    for (QChar& c : out)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    return out;
}

QString composeReading(const std::vector<Token>& tokens)
{
    QString out;
    const size_t n = tokens.size();
    size_t i = 0;
    while (i < n) {
        const Token& t = tokens[i];
        if (isAsciiDigits(t.surface)) {
            QString digits = t.surface;
            // j runs ahead to the first token that is not part of the number, while i stays put
            // until the reading is written.
            size_t j = i + 1;
            // 1,000 comes as "1" "," "000".
            while (j + 1 < n && tokens[j].surface == u"," && tokens[j + 1].surface.size() == 3
                && isAsciiDigits(tokens[j + 1].surface)) {
                digits += tokens[j + 1].surface;
                j += 2;
            }
            QString fraction;
            // A point needs digits on both sides, so a full stop after a number is left as a token
            // of its own.
            if (j + 1 < n && tokens[j].surface == u"." && isAsciiDigits(tokens[j + 1].surface)) {
                fraction = tokens[j + 1].surface;
                j += 2;
            }
            // Up to 京 (16 digits) as a number; with a leading zero digit by digit.
            const bool asNumber = digits.size() <= 16 && (digits.size() == 1 || digits[0] != u'0');
            // Sixteen digits fit in a quint64, so the conversion cannot overflow.
            const quint64 value = asNumber ? digits.toULongLong() : 0;
            if (asNumber && fraction.isEmpty() && j < n) {
                // With 3分 the counter's token is used up here. With 5円 the result is empty, so
                // only the number is written and 円 is read in the next round.
                const QString withCounter = numberWithCounter(value, tokens[j].surface);
                if (!withCounter.isEmpty()) {
                    out += withCounter;
                    i = j + 1;
                    continue;
                }
            }
            out += asNumber ? numberReading(value) : digitsReading(digits);
            // Decimals are read one by one: 3.14 gives サンテンイチヨン.
            if (!fraction.isEmpty())
                out += u"テン"_qs + digitsReading(fraction);
            i = j;
            continue;
        }
        if (t.pos == u"記号"_qs)
            out += symbolReading(t);
        else if (isAllKatakana(t.pronunciation))
            out += t.pronunciation;
        else
            out += fallbackReading(t.surface);
        ++i;
    }
    return tidy(out);
}

} // namespace KanaReading

// Takes ownership of the tagger, which the destructor frees.
KanaReader::KanaReader(void* tagger)
    : m_tagger(tagger)
{
}

KanaReader::~KanaReader()
{
    mecab_destroy(static_cast<mecab_t*>(m_tagger));
}

QString KanaReader::defaultDictionaryDir()
{
    for (const char* dir :
        { "/var/lib/mecab/dic/ipadic-utf8", "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
            "/usr/lib/mecab/dic/ipadic-utf8", "/usr/local/lib/mecab/dic/ipadic-utf8" }) {
        // The first folder with a complete dictionary wins, so the order of the list is the
        // preference.
        if (dictionaryPresent(QString::fromLatin1(dir)))
            return QString::fromLatin1(dir);
    }
    return {};
}

bool KanaReader::dictionaryPresent(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    // Looks at the files without loading them, so it is cheap but says nothing about encoding or
    // field layout; open tests those.
    for (const char* name : { "dicrc", "sys.dic", "unk.dic", "matrix.bin", "char.bin" }) {
        const QFileInfo f(dir + u'/' + QLatin1String(name));
        if (!f.isFile() || !f.isReadable() || f.size() == 0)
            return false;
    }
    return true;
}

std::unique_ptr<KanaReader> KanaReader::open(const QString& dictionaryDir)
{
    if (!dictionaryPresent(dictionaryDir))
        return nullptr;
    // No rc file: the dictionary named here and nothing from /etc/mecabrc,
    // whose default dictionary may be another one.
    const QByteArray args = "-r /dev/null -d " + dictionaryDir.toLocal8Bit();
    mecab_t* tagger = mecab_new2(args.constData());
    if (!tagger)
        return nullptr;
    // The dictionary must be the UTF-8 IPA one: check with a known word.
    std::unique_ptr<KanaReader> reader(new KanaReader(tagger));
    // The particle は must come out as a second word read ワ. That shows that the encoding, the
    // splitting and the position of the pronunciation field all fit. On failure the reader's
    // destructor frees the tagger.
    const auto tokens = reader->analyse(u"次は"_qs);
    if (tokens.size() != 2 || tokens[1].pronunciation != u"ワ"_qs)
        return nullptr;
    return reader;
}

std::vector<KanaReading::Token> KanaReader::analyse(const QString& text) const
{
    std::vector<KanaReading::Token> tokens;
    // Kept in a variable because the nodes' surfaces point into this buffer while the loop runs.
    const QByteArray utf8 = text.toUtf8();
    auto* tagger = static_cast<mecab_t*>(m_tagger);
    const mecab_node_t* node = mecab_sparse_tonode2(tagger, utf8.constData(), size_t(utf8.size()));
    for (; node; node = node->next) {
        // Skips the nodes that mark the start and end of the sentence, which hold no word.
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        KanaReading::Token t;
        // The surface is not null-terminated; the length in bytes bounds it. Tokens copy their
        // text because the tagger reuses its nodes at the next parse.
        t.surface = QString::fromUtf8(node->surface, node->length);
        // The features are separated by commas, as in "助詞,係助詞,*,*,*,*,は,ハ,ワ", where field 8 is ワ.
        // Unknown words have fewer fields, and value() then gives an empty string.
        const QStringList f = QString::fromUtf8(node->feature).split(u',');
        t.pos = f.value(0);
        t.pos1 = f.value(1);
        const QString pron = f.value(8);
        t.pronunciation = pron == u"*" ? QString() : pron;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

QString KanaReader::reading(const QString& text) const
{
    // Normalising comes first because the number code knows only ASCII digits: full-width "３"
    // becomes "3", and half-width kana become full-width.
    return KanaReading::composeReading(analyse(text.normalized(QString::NormalizationForm_KC)));
}
