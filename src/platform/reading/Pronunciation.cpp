// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading/Pronunciation.h"

#include <QStringView>

namespace KanaReading {

namespace {
// The vowel a kana ends in, 0 for ン, ッ, ー and anything else.
char vowelOf(QChar c)
{
    static const QStringView a = u"アカガサザタダナハバパマヤラワァャヵヮ";
    static const QStringView i = u"イキギシジチヂニヒビピミリィヰ";
    static const QStringView u = u"ウクグスズツヅヌフブプムユルゥュヴッ";
    static const QStringView e = u"エケゲセゼテデネヘベペメレェヱヶ";
    static const QStringView o = u"オコゴソゾトドノホボポモヨロヲォョ";
    // ッ also stands in the u row above, so it has to be turned away before the searches; otherwise
    // a ウ after it would be taken as a long vowel.
    if (c == u'ッ')
        return 0;
    if (a.contains(c))
        return 'a';
    if (i.contains(c))
        return 'i';
    if (u.contains(c))
        return 'u';
    if (e.contains(c))
        return 'e';
    if (o.contains(c))
        return 'o';
    return 0;
}
} // namespace

QString markLongVowels(const QString& kana, LongVowels which, const QString& written)
{
    QString out = kana;
    for (qsizetype k = 1; k < out.size(); ++k) {
        // The previous kana is read from the text already rewritten, and a ー there has no vowel,
        // so a run lengthens only once: コオオ becomes コーオ.
        const char before = vowelOf(out[k - 1]);
        const QChar c = out[k];
        if (c == u'イ' && before == 'e') {
            // 出入り, 手入れ: the イ of 入る starts a word of its own.
            const QChar next = k + 1 < out.size() ? out[k + 1] : QChar();
            // With 入 in the written form, テイレ keeps its イ because レ follows; ケイリ written 経理 has no
            // 入 and becomes ケーリ.
            if (!written.contains(u'入') || (next != u'リ' && next != u'レ' && next != u'ル'))
                out[k] = u'ー';
        } else if (which == LongVowels::All && ((c == u'ウ' && (before == 'o' || before == 'u')) || (c == u'オ' && before == 'o'))) {
            out[k] = u'ー';
        }
    }
    return out;
}

std::optional<QString> katakanaReading(const QString& text)
{
    // Hiragana lie 0x60 below their katakana, so か U+304B becomes カ U+30AB. Empty text comes back
    // as an empty string, not nullopt.
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x3041 && u <= 0x3096)
            c = QChar(char16_t(u + 0x60));
        else if (!((u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC))
            return std::nullopt;
    }
    return out;
}

QString spokenForm(const QString& reading, const QString& written)
{
    // Normalising has to come first: it widens half-width kana and dots, which the removal and the
    // kana check below would not recognise.
    QString kana = reading.normalized(QString::NormalizationForm_KC);
    kana.remove(u'・').remove(u' ').remove(u'　');
    const std::optional<QString> katakana = katakanaReading(kana);
    return katakana ? markLongVowels(*katakana, LongVowels::All, written) : QString();
}

} // namespace KanaReading
