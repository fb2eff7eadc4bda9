// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Shift_JIS as Windows writes it (code page 932, "windows-31j"): the encoding
// of every text in our files and of the byte counts the stop-name layout uses.

// Unmappable characters become '?'.
QByteArray toCp932(const QString& text);
// Invalid or cut-off sequences become U+FFFD, except that a lead byte cut off
// at the very end is dropped (see MidB_ASCII).
QString fromCp932(QByteArrayView bytes);
// The same into a text whose buffer is reused where it is large enough.
void fromCp932(QByteArrayView bytes, QString& into);
// Whether every character of the text has a code in code page 932.
bool isCp932Representable(const QString& text);

// Length of the text in code-page-932 bytes.
int LenB_ASCII(const QString& text);
// The count bytes from the 1-based byte position start, decoded again. A range
// that runs past the end is shorter or empty. A range that splits a double-byte
// character keeps only whole characters: a lead byte left without its trail
// byte at the end is dropped, and so is a trail byte at the start.
QString MidB_ASCII(const QString& text, int start, int count);
// The same on bytes already encoded.
QString MidB_ASCII(const QByteArray& cp932, int start, int count);

// How a text file was written, told from its bytes.
enum class TextEncoding { Utf8, Utf8WithBom, Cp932 };

struct DecodedText {
    enum class Problem {
        None,
        Binary,  // a control character no text holds (NUL, ESC, a 0x1A before the end, ...)
        Neither, // neither UTF-8 nor code page 932
        Utf16,   // UTF-16 by its byte-order mark (spreadsheets' "Unicode text")
    };
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    Problem problem = Problem::None;
    int line = 0; // 1-based line of the problem
    // Of text read as code page 932 after UTF-8 was tried: the first line
    // that is not UTF-8 (a reader says where the file stopped being it).
    int notUtf8Line = 0;
    bool ok() const { return problem == Problem::None; }
};

// The text of a file written in UTF-8 (with or without a byte-order mark) or
// in code page 932, as spreadsheets and editors on Windows save it. UTF-8 is
// tried first, unless prefer says code page 932 (a stream whose earlier lines
// were that); text is empty when there is a problem. Of the control
// characters, tab, line ends, form feed and vertical tab are text, and the
// end-of-file mark at the very end is dropped; any other means binary.
DecodedText decodeText(QByteArrayView bytes, TextEncoding prefer = TextEncoding::Utf8);
// The bytes without the end-of-file mark (0x1A, Ctrl-Z) that DOS-era and some
// Japanese tools still append: the run of it at the very end.
QByteArrayView withoutEndOfFileMark(QByteArrayView bytes);
// The text of a file of ours that is code page 932 unless it starts with a
// UTF-8 byte-order mark, read whatever it holds (no check), without the
// end-of-file mark.
QString fromCp932File(QByteArrayView bytes);
// The text's bytes in the encoding (code page 932: unmappable characters become '?').
QByteArray encodeText(const QString& text, TextEncoding encoding);

// True when b starts a double-byte character in code page 932.
constexpr bool isCp932LeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
