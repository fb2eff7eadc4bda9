// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>

namespace {
constexpr auto kCodecName = "windows-31j";

// Opening a converter costs far more than converting a stop name, so each
// thread keeps one of each.
// An encoder keeps its error once it had one, so it is made anew then (its
// move assignment does not carry the error state over reliably).
std::optional<QStringEncoder>& encoderSlot()
{
    thread_local std::optional<QStringEncoder> e;
    if (!e)
        e.emplace(kCodecName, QStringConverter::Flag::Stateless);
    return e;
}

QStringDecoder& decoder()
{
    thread_local QStringDecoder d(kCodecName, QStringConverter::Flag::Stateless);
    return d;
}
} // namespace

namespace {
// The text's bytes, or nothing when a character has no code.
std::optional<QByteArray> encodeWhole(QStringView text)
{
    std::optional<QStringEncoder>& slot = encoderSlot();
    QByteArray out = slot->encode(text);
    if (!slot->hasError())
        return out;
    slot.reset();
    return std::nullopt;
}
} // namespace

QByteArray toCp932(const QString& text)
{
    if (auto whole = encodeWhole(text))
        return *whole;
    // The converter writes its own substitute (FC FC, a real character code);
    // redo the text a character at a time and put '?' where one fails. A
    // converter is made anew only after a failure, since it keeps its error.
    QByteArray out;
    std::optional<QStringEncoder> one;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!one)
            one.emplace(kCodecName, QStringConverter::Flag::Stateless);
        const QByteArray bytes = one->encode(QStringView(text).mid(i, n));
        if (one->hasError()) {
            out += '?';
            one.reset();
        } else {
            out += bytes;
        }
        i += n - 1;
    }
    return out;
}

namespace {
// A call into the converter costs more than the rest of a fare record, so the
// converter's own answer for each code is asked for once per thread (a lead
// byte's row of codes when the first of them is met), and text made only of
// codes it decodes to one character each is decoded from that. Anything else
// (a bad or unassigned code) goes to the converter.
class DecodeTable {
public:
    DecodeTable()
    {
        // The single-byte codes at once: each is one character or a substitute.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            if (!isCp932LeadByte(static_cast<unsigned char>(b)))
                all += char(b);
        const QString out = decoder().decode(all);
        for (qsizetype i = 0; i < all.size(); ++i) {
            const char c = all[i];
            const QString one = out.size() == all.size() ? QString(out[i]) : decoder().decode(QByteArrayView(&c, 1));
            if (one.size() == 1)
                single_[static_cast<unsigned char>(c)] = one[0].unicode();
        }
    }

    // Decodes into out, in its own buffer where that is large enough, unless
    // a code needs the converter. A lead byte alone at the end is dropped.
    bool decode(QByteArrayView bytes, QString& out)
    {
        if (bytes.isEmpty())
            return false; // the converter's own empty text
        out.resize(bytes.size());
        char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
        char16_t* into = begin;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto* end = p + bytes.size();
        while (p < end) {
            char16_t c;
            if (!isCp932LeadByte(*p)) {
                c = single_[*p++];
            } else if (end - p < 2) {
                break;
            } else {
                if (p[1] < kFirstTrail)
                    return false;
                c = row(p[0])[p[1] - kFirstTrail];
                p += 2;
            }
            if (c == kUnknown)
                return false;
            *into++ = c;
        }
        out.resize(into - begin);
        return true;
    }

private:
    static constexpr char16_t kUnknown = 0xFFFD;
    static constexpr int kFirstTrail = 0x40;
    static constexpr int kTrails = 256 - kFirstTrail;
    using Row = std::array<char16_t, kTrails>;

    const Row& row(int lead)
    {
        const size_t index = size_t(lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31);
        Row& r = rows_[index];
        if (!rowBuilt_[index]) {
            buildRow(lead, r);
            rowBuilt_[index] = true;
        }
        return r;
    }

    // Each code of the row followed by a line feed, which no code takes as its
    // trail byte, so that the answers stay apart.
    static void buildRow(int lead, Row& r)
    {
        r.fill(kUnknown);
        QByteArray codes(3 * kTrails, Qt::Uninitialized);
        for (int t = 0; t < kTrails; ++t) {
            codes[3 * t] = char(lead);
            codes[3 * t + 1] = char(kFirstTrail + t);
            codes[3 * t + 2] = '\n';
        }
        const QString out = decoder().decode(codes);
        const auto accept = [&](int t, QStringView code) {
            // A character below 0x80 is the converter's substitute.
            if (code.size() == 1 && code[0].unicode() >= 0x80)
                r[size_t(t)] = code[0].unicode();
        };
        if (out.count(u'\n') == kTrails) {
            qsizetype from = 0;
            for (int t = 0; t < kTrails; ++t) {
                const qsizetype to = out.indexOf(u'\n', from);
                accept(t, QStringView(out).sliced(from, to - from));
                from = to + 1;
            }
            return;
        }
        for (int t = 0; t < kTrails; ++t)
            accept(t, QString(decoder().decode(QByteArrayView(codes.constData() + 3 * t, 2))));
    }

    std::array<char16_t, 256> single_ = filled();
    std::array<Row, 60> rows_; // the 60 lead bytes
    std::array<bool, 60> rowBuilt_ {};

    static std::array<char16_t, 256> filled()
    {
        std::array<char16_t, 256> a;
        a.fill(kUnknown);
        return a;
    }
};

DecodeTable& decodeTable()
{
    thread_local DecodeTable table;
    return table;
}
} // namespace

void fromCp932(QByteArrayView bytes, QString& into)
{
    if (decodeTable().decode(bytes, into))
        return;
    // A lead byte alone at the end is half a character: drop it.
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (isCp932LeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size()) {
                bytes.chop(1);
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    into = decoder().decode(bytes);
}

QString fromCp932(QByteArrayView bytes)
{
    QString text;
    fromCp932(bytes, text);
    return text;
}

bool isCp932Representable(const QString& text)
{
    // Some characters encode without an error but come back as another one.
    const auto bytes = encodeWhole(text);
    return bytes && fromCp932(*bytes) == text;
}

int LenB_ASCII(const QString& text)
{
    return static_cast<int>(toCp932(text).size());
}

QString MidB_ASCII(const QByteArray& cp932, int start, int count)
{
    if (start < 1 || count <= 0 || start > cp932.size())
        return {};
    QByteArray piece = cp932.mid(start - 1, count);
    // A range starting on the trail byte of a character begun before it drops
    // that byte: it is half of a character the previous range showed.
    if (start >= 2) {
        int pos = 0;
        bool startsOnTrail = false;
        while (pos < start - 1) {
            const auto b = static_cast<unsigned char>(cp932[pos]);
            if (isCp932LeadByte(b) && pos + 1 < cp932.size()) {
                if (pos + 1 == start - 1) {
                    startsOnTrail = true;
                    break;
                }
                pos += 2;
            } else {
                ++pos;
            }
        }
        if (startsOnTrail && !piece.isEmpty())
            piece.remove(0, 1);
    }
    return fromCp932(piece);
}

QString MidB_ASCII(const QString& text, int start, int count)
{
    return MidB_ASCII(toCp932(text), start, count);
}

namespace {
constexpr bool isBinaryByte(unsigned char b)
{
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v') || b == 0x7F;
}

constexpr bool isCp932TrailByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the end is an error, not kept for more.
    QStringDecoder d(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = d.decode(bytes);
    if (d.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> strictCp932(QByteArrayView bytes)
{
    // The converter forgives a cut-off or stray byte; the byte structure is
    // checked here, the codes that exist by the converter.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isCp932LeadByte(b)) {
            if (i + 1 >= bytes.size() || !isCp932TrailByte(static_cast<unsigned char>(bytes[i + 1])))
                return std::nullopt;
            ++i;
        } else if (b == 0x80 || b == 0xA0 || b >= 0xFD) {
            return std::nullopt;
        }
    }
    QStringDecoder d(kCodecName, QStringConverter::Flag::Stateless);
    QString text = d.decode(bytes);
    // It marks what it cannot map with U+FFFD or U+001A (an input byte 0x1A was refused as binary).
    if (d.hasError() || text.contains(QChar::ReplacementCharacter) || text.contains(QChar(0x1A)))
        return std::nullopt;
    return text;
}

// The 1-based line of the first line that the decoder refuses, 0 when none.
int firstBadLine(QByteArrayView bytes, std::optional<QString> (*decode)(QByteArrayView))
{
    int line = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!decode(bytes.sliced(start, end - start)))
            return line;
        start = end + 1;
    }
    return 0;
}
} // namespace

QByteArrayView withoutEndOfFileMark(QByteArrayView bytes)
{
    qsizetype size = bytes.size();
    while (size > 0 && bytes[size - 1] == '\x1A')
        --size;
    return bytes.first(size);
}

QString fromCp932File(QByteArrayView bytes)
{
    bytes = withoutEndOfFileMark(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    return fromCp932(bytes);
}

DecodedText decodeText(QByteArrayView bytes, TextEncoding prefer)
{
    bytes = withoutEndOfFileMark(bytes);
    DecodedText result;
    // Its byte-order mark, and the NUL bytes of the ASCII characters every CSV has.
    if ((bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) && bytes.contains('\0')) {
        result.problem = DecodedText::Problem::Utf16;
        result.line = 1;
        return result;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (isBinaryByte(static_cast<unsigned char>(bytes[i]))) {
            result.problem = DecodedText::Problem::Binary;
            result.line = static_cast<int>(bytes.first(i).count('\n')) + 1;
            return result;
        }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.encoding = TextEncoding::Utf8WithBom;
        if (auto text = strictUtf8(bytes.sliced(3))) {
            result.text = std::move(*text);
        } else {
            result.problem = DecodedText::Problem::Neither;
            result.line = firstBadLine(bytes.sliced(3), strictUtf8);
        }
        return result;
    }
    const bool cp932First = prefer == TextEncoding::Cp932;
    for (const bool cp932 : {cp932First, !cp932First}) {
        if (auto text = cp932 ? strictCp932(bytes) : strictUtf8(bytes)) {
            result.text = std::move(*text);
            result.encoding = cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8;
            if (cp932 && !cp932First)
                result.notUtf8Line = firstBadLine(bytes, strictUtf8);
            return result;
        }
    }
    // Where the text stops being readable in either: the earlier lines hold
    // in one of them.
    result.problem = DecodedText::Problem::Neither;
    result.line = std::max(firstBadLine(bytes, strictUtf8), firstBadLine(bytes, strictCp932));
    return result;
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932:
        return toCp932(text);
    case TextEncoding::Utf8WithBom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}
