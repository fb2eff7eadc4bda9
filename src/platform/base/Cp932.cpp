// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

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
