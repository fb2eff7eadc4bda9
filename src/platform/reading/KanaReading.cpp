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

QString symbolReading(const Token& t);

// Words the dictionary does not know, read character by character.
QString fallbackReading(const QString& surface)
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
    if (isAllKatakana(t.pronunciation) && t.pronunciation != t.surface)
        return t.pronunciation;
    return fallbackReading(t.surface);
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
    return (i > 0 && isKanjiWord(tokens[i - 1]) && tokens[i - 1].pos != u"接頭詞"_qs)
        || (i + 1 < tokens.size() && isKanjiWord(tokens[i + 1]) && tokens[i + 1].pos1 != u"接尾"_qs);
}

// 方 after a verb's plain or past form is a person (降りる方 オリルカタ), and
// so is 方 after an honorific noun with の (お乗り換えの方) or before は; before が it
// compares (急いだ方がいい) and keeps the dictionary's ホー.
bool personAfterVerb(const std::vector<Token>& tokens, size_t i)
{
    if (i + 1 < tokens.size() && tokens[i + 1].surface == u"が"_qs)
        return false;
    const Token& before = tokens[i - 1];
    if (before.pos == u"動詞"_qs || before.pos == u"助動詞"_qs)
        return true;
    if (before.surface != u"の"_qs)
        return false;
    // …の方は: people are talked to (3番の方は); a direction takes へ or に.
    if (i + 1 < tokens.size() && (tokens[i + 1].surface == u"は"_qs || tokens[i + 1].surface == u"も"_qs))
        return true;
    for (size_t k = i - 1; k > 0 && k + 4 > i; --k)
        if (tokens[k - 1].pos == u"接頭詞"_qs && (tokens[k - 1].surface == u"お"_qs || tokens[k - 1].surface == u"ご"_qs))
            return true;
    return false;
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
        const auto number = t.user ? std::nullopt : numberAt(tokens, i);
        if (number) {
            const size_t j = number->next;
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
        if (t.user) {
            out += markLongVowels(t.pronunciation, LongVowels::All, t.surface);
        } else if (t.pos == u"記号"_qs) {
            out += symbolReading(t);
        } else if (t.surface == u"方"_qs && i > 0 && personAfterVerb(tokens, i)) {
            out += u"カタ"_qs;
        } else if (isAllKatakana(t.pronunciation)) {
            // The dictionary marks long o and u; a long e it spells エイ.
            const bool inflected = t.pos == u"動詞"_qs || t.pos == u"助動詞"_qs || t.pos == u"助詞"_qs;
            out += inflected ? t.pronunciation : markLongVowels(t.pronunciation, LongVowels::EOnly, t.surface);
            if (isSingleKanjiPiece(tokens, i))
                doubt(t.surface, Doubt::Kind::SingleKanji);
        } else {
            out += fallbackReading(t.surface);
        }
        if (t.guessed && !t.user && std::any_of(t.surface.cbegin(), t.surface.cend(), isKanjiOrHiragana))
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
            && library.bind(api.mecab_parse_lattice, "mecab_parse_lattice");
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
KanaReading::Token tokenOf(const mecab_node_t* node)
{
    KanaReading::Token t;
    t.surface = QString::fromUtf8(node->surface, node->length);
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

std::vector<KanaReading::Token> KanaReader::analyse(const QString& text) const
{
    std::vector<KanaReading::Token> tokens;
    if (text.isEmpty())
        return tokens;
    const QByteArray utf8 = text.toUtf8();
    auto* tagger = static_cast<mecab_t*>(m_tagger);
    const mecab_node_t* node = mecab().mecab_sparse_tonode2(tagger, utf8.constData(), size_t(utf8.size()));
    for (; node; node = node->next)
        if (node->stat == MECAB_NOR_NODE || node->stat == MECAB_UNK_NODE)
            tokens.push_back(tokenOf(node));
    return tokens;
}

std::vector<KanaReading::Token> KanaReader::analyse(const QString& text, const UserReadings& user) const
{
    const std::vector<UserReadings::Match> found = user.matches(text);
    if (found.empty())
        return analyse(text);
    // One parse with each user word held to one word of its place-name kind.
    const MecabApi& api = mecab();
    if (!m_lattice)
        m_lattice = api.mecab_lattice_new();
    auto* lattice = static_cast<mecab_lattice_t*>(m_lattice);
    if (!lattice)
        return analyse(text);
    const QByteArray utf8 = text.toUtf8();
    api.mecab_lattice_clear(lattice);
    api.mecab_lattice_set_request_type(lattice, MECAB_ONE_BEST);
    api.mecab_lattice_set_sentence2(lattice, utf8.constData(), size_t(utf8.size()));
    // Byte offsets of the user words, with their readings by start.
    QHash<qsizetype, const UserReadings::Match*> byStart;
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
    for (const UserReadings::Match& m : found) {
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
        byStart.insert(begin, &m);
        previousEnd = m.pos + m.length;
    }
    if (!api.mecab_parse_lattice(static_cast<mecab_t*>(m_tagger), lattice))
        return analyse(text);
    std::vector<KanaReading::Token> tokens;
    for (const mecab_node_t* node = api.mecab_lattice_get_bos_node(lattice); node; node = node->next) {
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        KanaReading::Token t = tokenOf(node);
        const qsizetype at = node->surface - utf8.constData();
        if (const UserReadings::Match* m = byStart.value(at); m && t.surface.size() == m->length) {
            t.pos = u"名詞"_qs;
            t.pos1 = u"固有名詞"_qs;
            t.pronunciation = m->reading;
            t.user = true;
            t.guessed = false;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

QString KanaReader::reading(const QString& text) const
{
    return reading(text, *UserReadings::current());
}

QString KanaReader::reading(const QString& text, const UserReadings& user, std::vector<KanaReading::Doubt>* doubts) const
{
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    return KanaReading::composeReading(analyse(normal, user), doubts);
}
