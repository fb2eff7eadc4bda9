// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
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

QString fromCp932(QByteArrayView bytes)
{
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
    return decoder().decode(bytes);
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
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F;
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
    // It marks what it cannot map with U+FFFD or U+001A (no input byte is 0x1A here).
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

DecodedText decodeText(QByteArrayView bytes, TextEncoding prefer)
{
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
