// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The code-page-932 helpers: decoding any bytes, encoding any text, and the
// byte-wise length and middle that the stop-name layout counts with.
#include "FuzzSupport.h"

#include "platform/base/Cp932.h"

#include <QStringDecoder>

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose a byte range: start 0..64, count -1..62.
    const int start = data[0] % 65;
    const int count = int(data[1] % 64) - 1;
    // Longer texts add time, not cases: the converters work character by character.
    const QByteArray bytes = fuzz::bytes(data + 2, std::min<std::size_t>(size - 2, 8192));

    const QString decoded = fromCp932(bytes);
    // Decoded from the table of codes where it can be: as the converter does,
    // after a lead byte alone at the end is dropped.
    qsizetype whole = 0;
    while (whole < bytes.size() && !(isCp932LeadByte(uchar(bytes[whole])) && whole + 1 == bytes.size()))
        whole += isCp932LeadByte(uchar(bytes[whole])) ? 2 : 1;
    QStringDecoder converter("windows-31j", QStringConverter::Flag::Stateless);
    fuzz::check(decoded == QString(converter.decode(bytes.left(whole))), "decodes as the converter does");
    QString reused = QStringLiteral("a longer text whose buffer is reused");
    fromCp932(bytes, reused);
    fuzz::check(reused == decoded, "decoding into a text gives the same");
    const QByteArray encoded = toCp932(decoded);
    fuzz::check(LenB_ASCII(decoded) == encoded.size(), "LenB counts the encoded bytes");
    fuzz::check(
        fromCp932(encoded) == fromCp932(toCp932(fromCp932(encoded))), "decoding is stable after one pass");

    const QString middle = MidB_ASCII(bytes, start, count);
    fuzz::check(LenB_ASCII(middle) <= std::max(count, 0), "MidB gives at most count bytes");
    MidB_ASCII(decoded, start, count);

    // A file's text: what is accepted reads back the same from its own encoding.
    const DecodedText file = decodeText(bytes, data[0] & 1 ? TextEncoding::Cp932 : TextEncoding::Utf8);
    if (file.ok()) {
        const DecodedText back = decodeText(encodeText(file.text, file.encoding), file.encoding);
        fuzz::check(back.ok() && back.text == file.text, "an accepted text reads back from its encoding");
    } else {
        fuzz::check(file.line >= 1 && file.line <= bytes.count('\n') + 1, "a refused text names one of its lines");
    }

    // The bytes as UTF-16 text, as a stop name typed in can be.
    const QString text
        = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    fuzz::check(LenB_ASCII(text) == toCp932(text).size(), "LenB counts the encoded bytes of any text");
    isCp932Representable(text);
    MidB_ASCII(text, start, count);
    return 0;
}
