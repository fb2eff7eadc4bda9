// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice is handed, checked by the voice itself: the phonemes it
// makes of our reading equal those it makes of the pronunciation written by
// hand, so a long vowel spelt as two (チュウオウ, セイリ) shows as a
// difference in sound, not only in kana.
#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"

#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

namespace {
struct VoiceCase {
    const char* text;
    const char* said; // by hand, as an announcer says it
};

class VoicePronunciation : public ::testing::TestWithParam<VoiceCase> {
protected:
    static void SetUpTestSuite()
    {
        reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY)).release();
        voice = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0
            && espeak_SetVoiceByName("ja") == EE_OK;
    }
    static void TearDownTestSuite()
    {
        delete reader;
        reader = nullptr;
    }
    // The voice's phonemes of a text, clause by clause.
    static std::string phonemes(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        const void* at = utf8.constData();
        std::string out;
        while (at) {
            if (const char* p = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0))
                out += p;
            out += '|';
        }
        return out;
    }
    static KanaReader* reader;
    static bool voice;
};
KanaReader* VoicePronunciation::reader = nullptr;
bool VoicePronunciation::voice = false;

TEST_P(VoicePronunciation, SoundsAsSaid)
{
    ASSERT_NE(reader, nullptr) << "the IPA dictionary is installed";
    ASSERT_TRUE(voice) << "espeak-ng's Japanese voice is installed";
    const UserReadings user = UserReadings::parse(
        QByteArray("\xEF\xBB\xBF") + QStringLiteral("中央町,チュウオウチョウ\n寿町,ことぶきちょう\n東翔,トウショウ\n").toUtf8());
    const QString ours = reader->reading(QString::fromUtf8(GetParam().text), user);
    EXPECT_EQ(phonemes(ours), phonemes(QString::fromUtf8(GetParam().said)))
        << GetParam().text << " read " << ours.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, VoicePronunciation,
    ::testing::Values(VoiceCase { "次は、中央町です。", "ツギワ、チューオーチョーデス。" }, // user readings
        VoiceCase { "寿町2丁目", "コトブキチョーニチョーメ" }, VoiceCase { "東翔高校前", "トーショーコーコーマエ" },
        VoiceCase { "整理券をお取りください。", "セーリケンヲオトリクダサイ。" }, // dictionary
        VoiceCase { "営業所経由", "エーギョーショケーユ" }, VoiceCase { "携帯電話", "ケータイデンワ" },
        VoiceCase { "運賃は230円です。", "ウンチンワニヒャクサンジューエンデス。" }, // numbers
        VoiceCase { "10時15分", "ジュージジューゴフン" }, VoiceCase { "9月19日", "クガツジュークニチ" },
        VoiceCase { "そう思う", "ソーオモウ" }, // verbs keep their ウ
        VoiceCase { "運転士に言うと", "ウンテンシニイウト" }, VoiceCase { "縫う", "ヌウ" },
        VoiceCase { "出入口", "デイリグチ" }, // a word boundary inside
        VoiceCase { "お待たせいたしました。", "オマタセイタシマシタ。" },
        VoiceCase { "遅れています。", "オクレテイマス。" }, VoiceCase { "前入口", "マエイリグチ" }));
} // namespace
