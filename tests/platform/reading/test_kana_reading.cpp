// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"

#include <gtest/gtest.h>

namespace {
// Checks how Japanese announcement text becomes the katakana that is spoken, from whole sentences
// down to single numbers, counters and times. Sentence tests need a KanaReader opened on the
// system dictionary together with the bus dictionary; the number, counter, time and numeral tests
// call static KanaReading functions and need neither. Tables of text and expected reading drive
// most of it, and further tests look at the words the reader reports as doubtful, at readings
// supplied by the user and at dictionaries it must refuse.
struct ReadingCase {
    const char* text;
    const char* reading;
};

// Shares one reader among all rows of a table, because a new fixture object is made for each row
// and would otherwise open the dictionaries each time.
class SpeechReading : public ::testing::TestWithParam<ReadingCase> {
protected:
    // googletest treats each instantiated table as a suite of its own, so this and the teardown
    // run once for each table, not once for the whole program.
    static void SetUpTestSuite()
    {
        // The static pointer takes over ownership here and TearDownTestSuite deletes it. A failed
        // open leaves it null, which the test body checks before use.
        reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY))
                     .release();
    }
    static void TearDownTestSuite()
    {
        delete reader;
        // Cleared so that no dangling pointer remains between one table's teardown and the next
        // table's setup.
        reader = nullptr;
    }
    static KanaReader* reader;
};
KanaReader* SpeechReading::reader = nullptr;

// The same reader for tests that are not a table.
class SpeechReadingWords : public ::testing::Test {
protected:
    // Opens a new reader for each test. A fatal failure here makes googletest skip the test body,
    // so the bodies can use reader without checking it again.
    void SetUp() override
    {
        reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY));
        ASSERT_NE(reader, nullptr);
    }
    std::unique_ptr<KanaReader> reader;
};

TEST_P(SpeechReading, Announcement)
{
    // Must stop the test rather than merely record a failure, since the next lines dereference the
    // pointer.
    ASSERT_NE(reader, nullptr) << "the IPA dictionary is installed";
    // Checked apart from opening, so that a missing bus dictionary is named as such instead of
    // showing up as a long list of wrong readings.
    ASSERT_TRUE(reader->hasUserDictionary()) << "the bus dictionary was built";
    // Both sides are compared as UTF-8 strings, which lets googletest print the kana when they
    // differ.
    EXPECT_EQ(reader->reading(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().reading)
        << GetParam().text;
}

// Expected values are written as heard: the particles は and へ become ワ and エ, and long vowels
// become ー, as in トーキョー. Brackets vanish and ・ turns into a pause, so 「市役所」・病院前 gives
// シヤクショ、ビョーインマエ. Text with nothing to say, such as 、。ーー, gives an empty reading, not a lone pause.
INSTANTIATE_TEST_SUITE_P(Table, SpeechReading,
    ::testing::Values(ReadingCase { "次は、市役所前です。", "ツギワ、シヤクショマエデス。" },
        ReadingCase { "東京駅へ行きます。", "トーキョーエキエイキマス。" },
        ReadingCase { "お忘れ物のないようご注意ください。", "オワスレモノノナイヨーゴチューイクダサイ。" },
        ReadingCase { "はい、こちらへどうぞ。", "ハイ、コチラエドーゾ。" },
        ReadingCase { "整理券をお取りください", "セーリケンヲオトリクダサイ" },
        ReadingCase { "このバスは１２３系統です", "コノバスワヒャクニジューサンケートーデス" },
        ReadingCase { "運賃は1,000円です", "ウンチンワセンエンデス" },
        ReadingCase { "約3分、14時発", "ヤクサンプン、ジューヨジハツ" },
        ReadingCase { "JR駅前", "ジェーアールエキマエ" },
        ReadingCase { "①番のりば～駅前", "イチバンノリバエキマエ" },
        ReadingCase { "ｶﾀｶﾅとひらがな", "カタカナトヒラガナ" },
        ReadingCase { "「市役所」・病院前", "シヤクショ、ビョーインマエ" },
        ReadingCase { "東ヶ丘", "ヒガシガオカ" }, ReadingCase { "、。ーー", "" }, ReadingCase { "", "" }));

// Announcements as buses make them: stops, the button, standing, fares,
// change, routes, termini, times and dates.
INSTANTIATE_TEST_SUITE_P(Announcements, SpeechReading,
    ::testing::Values(ReadingCase { "次は、市役所前です。", "ツギワ、シヤクショマエデス。" },
        ReadingCase { "次、停まります。", "ツギ、トマリマス。" },
        ReadingCase { "お降りの方はボタンを押してください。", "オーリノカタワボタンヲオシテクダサイ。" },
        ReadingCase { "お降りの方は、降車ボタンでお知らせください。",
            "オーリノカタワ、コーシャボタンデオシラセクダサイ。" },
        ReadingCase { "バスが停まってから席をお立ちください。", "バスガトマッテカラセキヲオタチクダサイ。" },
        ReadingCase { "走行中は席を立たないでください。", "ソーコーチューワセキヲタタナイデクダサイ。" },
        ReadingCase { "運賃は後払いです。", "ウンチンワアトバライデス。" },
        ReadingCase { "運賃は前払いです。", "ウンチンワマエバライデス。" },
        ReadingCase { "整理券をお取りください。", "セーリケンヲオトリクダサイ。" },
        ReadingCase { "運賃と整理券は運賃箱へお入れください。",
            "ウンチントセーリケンワウンチンバコエオイレクダサイ。" },
        ReadingCase { "両替は停車中にお願いします。", "リョーガエワテーシャチューニオネガイシマス。" },
        ReadingCase { "千円札の両替ができます。", "センエンサツノリョーガエガデキマス。" },
        ReadingCase { "このバスは市民病院経由、駅前行きです。",
            "コノバスワシミンビョーインケーユ、エキマエユキデス。" },
        ReadingCase { "次は終点、駅前です。", "ツギワシューテン、エキマエデス。" },
        ReadingCase { "ご乗車ありがとうございます。", "ゴジョーシャアリガトーゴザイマス。" },
        ReadingCase { "定期券をお持ちの方は乗務員にお見せください。",
            "テーキケンヲオモチノカタワジョームインニオミセクダサイ。" },
        ReadingCase { "優先席付近では携帯電話の電源をお切りください。",
            "ユーセンセキフキンデワケータイデンワノデンゲンヲオキリクダサイ。" },
        ReadingCase {
            "お乗りの際は前扉からお乗りください。", "オノリノサイワマエトビラカラオノリクダサイ。" },
        ReadingCase { "お降りの際は中扉をご利用ください。", "オーリノサイワナカトビラヲゴリヨークダサイ。" },
        ReadingCase { "2人掛けの席は詰めてお座りください。", "フタリガケノセキワツメテオスワリクダサイ。" },
        ReadingCase {
            "発車まで三十分ほどお待ちください。", "ハッシャマデサンジュップンホドオマチクダサイ。" },
        ReadingCase { "このバスは10時30分発です。", "コノバスワジュージサンジュップンハツデス。" },
        ReadingCase { "次の発車は10:30です。", "ツギノハッシャワジュージサンジュップンデス。" },
        ReadingCase { "7時15分に到着します。", "シチジジューゴフンニトーチャクシマス。" },
        ReadingCase { "運賃は230円です。", "ウンチンワニヒャクサンジューエンデス。" },
        ReadingCase { "運賃は二百三十円です。", "ウンチンワニヒャクサンジューエンデス。" },
        ReadingCase { "運賃は￥230です。", "ウンチンワニヒャクサンジューエンデス。" },
        ReadingCase { "4月1日から運賃が変わります。", "シガツツイタチカラウンチンガカワリマス。" },
        ReadingCase { "3月20日は運休します。", "サンガツハツカワウンキューシマス。" },
        ReadingCase { "3番のりばから発車します。", "サンバンノリバカラハッシャシマス。" },
        ReadingCase { "1011系統、道南バスセンター行きです。",
            "イチマルイチイチケートー、ドーナンバスセンターユキデス。" },
        ReadingCase { "次は1丁目、1丁目です。", "ツギワイッチョーメ、イッチョーメデス。" },
        ReadingCase { "急停車することがありますのでご注意ください。",
            "キューテーシャスルコトガアリマスノデゴチューイクダサイ。" },
        ReadingCase { "扉が閉まります、ご注意ください。", "トビラガシマリマス、ゴチューイクダサイ。" },
        ReadingCase { "このバスは循環線、右回りです。", "コノバスワジュンカンセン、ミギマワリデス。" },
        ReadingCase { "小児の運賃は半額です。", "ショーニノウンチンワハンガクデス。" },
        ReadingCase { "お年寄りや体の不自由な方に席をお譲りください。",
            "オトシヨリヤカラダノフジユーナカタニセキヲオユズリクダサイ。" },
        ReadingCase {
            "ICカードは読取部にタッチしてください。", "アイシーカードワヨミトリブニタッチシテクダサイ。" },
        ReadingCase { "所要時間は約1時間です。", "ショヨージカンワヤクイチジカンデス。" },
        ReadingCase {
            "運賃は大人200円、小児100円です。", "ウンチンワオトナニヒャクエン、ショーニヒャクエンデス。" },
        ReadingCase { "お近くのつり革、手すりにおつかまりください。",
            "オチカクノツリカワ、テスリニオツカマリクダサイ。" }));

// Lines of the kinds buses say, written down with the readings an announcer
// gives them (long vowels as heard) before the reader ever saw them: stop
// names with 前, 入口, 通, 町 and 丁目, transfers, times, fares, dates, letters,
// full-width and half-width forms.
INSTANTIATE_TEST_SUITE_P(FieldLines, SpeechReading,
    ::testing::Values(
        ReadingCase { "次は、大通三丁目です。", "ツギワ、オードーリサンチョーメデス。" },
        ReadingCase { "次は、本通一丁目です。", "ツギワ、ホンドーリイッチョーメデス。" },
        ReadingCase { "次は、中通です。", "ツギワ、ナカドーリデス。" },
        ReadingCase { "次は、駅前通です。", "ツギワ、エキマエドーリデス。" },
        ReadingCase { "次は、公園通り入口です。", "ツギワ、コーエンドーリイリグチデス。" },
        ReadingCase { "次は、市民病院入口です。", "ツギワ、シミンビョーインイリグチデス。" },
        ReadingCase { "次は、県庁前です。", "ツギワ、ケンチョーマエデス。" },
        ReadingCase { "次は、元町です。", "ツギワ、モトマチデス。" },
        ReadingCase { "次は、2丁目です。", "ツギワ、ニチョーメデス。" },
        ReadingCase { "次は、4丁目、4丁目です。", "ツギワ、ヨンチョーメ、ヨンチョーメデス。" },
        ReadingCase { "次は、西5条3丁目です。", "ツギワ、ニシゴジョーサンチョーメデス。" },
        ReadingCase { "次は、第一中学校前です。", "ツギワ、ダイイチチューガッコーマエデス。" },
        ReadingCase { "次は、終点、営業所前です。", "ツギワ、シューテン、エーギョーショマエデス。" },
        ReadingCase { "次は、NTT前です。", "ツギワ、エヌティーティーマエデス。" },
        ReadingCase { "地下鉄線はお乗り換えです。", "チカテツセンワオノリカエデス。" },
        ReadingCase { "JR線はお乗り換えください。", "ジェーアールセンワオノリカエクダサイ。" },
        ReadingCase { "快速バスにお乗り換えの方は、ここでお降りください。", "カイソクバスニオノリカエノカタワ、ココデオーリクダサイ。" },
        ReadingCase { "2つ目のバス停でお降りください。", "フタツメノバステーデオーリクダサイ。" },
        ReadingCase { "1つ目の交差点を過ぎます。", "ヒトツメノコーサテンヲスギマス。" },
        ReadingCase { "3つ先の停留所です。", "ミッツサキノテーリュージョデス。" },
        ReadingCase { "降りる方は、ボタンを押してください。", "オリルカタワ、ボタンヲオシテクダサイ。" },
        ReadingCase { "乗り換える方は、運転士にお申し出ください。", "ノリカエルカタワ、ウンテンシニオモーシデクダサイ。" },
        ReadingCase { "次の発車は8時5分です。", "ツギノハッシャワハチジゴフンデス。" },
        ReadingCase { "始発は6:05です。", "シハツワロクジゴフンデス。" },
        ReadingCase { "最終バスは22時40分です。", "サイシューバスワニジューニジヨンジュップンデス。" },
        ReadingCase { "約15分で到着します。", "ヤクジューゴフンデトーチャクシマス。" },
        ReadingCase { "10分間停車します。", "ジュップンカンテーシャシマス。" },
        ReadingCase { "３０分ほど遅れています。", "サンジュップンホドオクレテイマス。" },
        ReadingCase { "午後3時から運休です。", "ゴゴサンジカラウンキューデス。" },
        ReadingCase { "運賃は150円です。", "ウンチンワヒャクゴジューエンデス。" },
        ReadingCase { "運賃は、大人３２０円、小児１６０円です。", "ウンチンワ、オトナサンビャクニジューエン、ショーニヒャクロクジューエンデス。" },
        ReadingCase { "運賃は1,200円です。", "ウンチンワセンニヒャクエンデス。" },
        ReadingCase { "1日乗車券は500円です。", "イチニチジョーシャケンワゴヒャクエンデス。" },
        ReadingCase { "整理券番号3番の方は、230円です。", "セーリケンバンゴーサンバンノカタワ、ニヒャクサンジューエンデス。" },
        ReadingCase { "千円札のみ両替できます。", "センエンサツノミリョーガエデキマス。" },
        ReadingCase { "12月31日は運休です。", "ジューニガツサンジューイチニチワウンキューデス。" },
        ReadingCase { "1月1日から3日まで休日ダイヤです。", "イチガツツイタチカラミッカマデキュージツダイヤデス。" },
        ReadingCase { "8月14日は臨時便が出ます。", "ハチガツジューヨッカワリンジビンガデマス。" },
        ReadingCase { "Aのりばから発車します。", "エーノリバカラハッシャシマス。" },
        ReadingCase { "ICカードをタッチしてください。", "アイシーカードヲタッチシテクダサイ。" },
        ReadingCase { "ﾊﾞｽﾀｰﾐﾅﾙ行きです。", "バスターミナルユキデス。" },
        ReadingCase { "ＪＲ駅前行きです。", "ジェーアールエキマエユキデス。" },
        ReadingCase { "このバスは、2番のりばから発車します。", "コノバスワ、ニバンノリバカラハッシャシマス。" },
        ReadingCase { "このバスは、大通経由、駅前行きです。", "コノバスワ、オードーリケーユ、エキマエユキデス。" },
        ReadingCase { "1番と3番のりばは、反対側です。", "イチバントサンバンノリバワ、ハンタイガワデス。" },
        ReadingCase { "両替は、バスが停まってからお願いします。", "リョーガエワ、バスガトマッテカラオネガイシマス。" },
        ReadingCase { "お待たせいたしました。", "オマタセイタシマシタ。" },
        ReadingCase { "車内では、携帯電話をマナーモードにしてください。", "シャナイデワ、ケータイデンワヲマナーモードニシテクダサイ。" },
        ReadingCase { "この先、揺れますのでご注意ください。", "コノサキ、ユレマスノデゴチューイクダサイ。" },
        ReadingCase { "前の扉からお乗りください。", "マエノトビラカラオノリクダサイ。" }));

// Times as an announcer says them, with no 0 spoken inside; 方 of a person
// and of a place; 々 repeating the kanji before it; 橋 and 口 after a name.
INSTANTIATE_TEST_SUITE_P(TimesPeopleRepeats, SpeechReading,
    ::testing::Values(ReadingCase { "7時05分発です。", "シチジゴフンハツデス。" },
        ReadingCase { "21時08分に到着します。", "ニジューイチジハップンニトーチャクシマス。" },
        ReadingCase { "7時00分発です。", "シチジハツデス。" },
        ReadingCase { "5時00分発です。", "ゴジハツデス。" },
        ReadingCase { "0時30分発の最終便です。", "レージサンジュップンハツノサイシュービンデス。" },
        ReadingCase { "0:15発です。", "レージジューゴフンハツデス。" },
        ReadingCase { "発車まで05分です。", "ハッシャマデゴフンデス。" },
        ReadingCase { "電話は0120です。", "デンワワゼロイチニゼロデス。" },
        ReadingCase {
            "整理券14番の方、230円です。", "セーリケンジューヨンバンノカタ、ニヒャクサンジューエンデス。" },
        ReadingCase { "高齢の方に席をお譲りください。", "コーレーノカタニセキヲオユズリクダサイ。" },
        ReadingCase { "駅の方へ曲がります。", "エキノホーエマガリマス。" },
        ReadingCase { "右の方にお進みください。", "ミギノホーニオススミクダサイ。" },
        ReadingCase { "室蘭方面行きです。", "ムロランホーメンユキデス。" },
        ReadingCase { "次は、木内々です。", "ツギワ、キウチウチデス。" },
        ReadingCase { "次は、佐々木です。", "ツギワ、ササキデス。" },
        ReadingCase { "次は、春雨橋です。", "ツギワ、ハルサメバシデス。" },
        ReadingCase { "次は、安田口です。", "ツギワ、ヤスダグチデス。" },
        ReadingCase { "次は、田の口です。", "ツギワ、タノクチデス。" }));

// The middle stop of an estate or a block is ナカ, a time in progress still
// チュウ; ケ joining the parts of a name is ガ, a counter still カ.
INSTANTIATE_TEST_SUITE_P(NameParts, SpeechReading,
    ::testing::Values(ReadingCase { "次は、山陽団地中です。", "ツギワ、サンヨーダンチナカデス。" },
        ReadingCase { "次は、桜が丘西9丁目中です。", "ツギワ、サクラガオカニシキューチョーメナカデス。" },
        ReadingCase { "ただいま運行中です。", "タダイマウンコーチューデス。" },
        ReadingCase { "次は、菊ケ峠です。", "ツギワ、キクガトーゲデス。" },
        ReadingCase { "3ケ所で停まります。", "サンカショデトマリマス。" }));

struct NumberCase {
    // Must be 64 bits wide: the largest row, ten trillion, does not fit in 32.
    quint64 n;
    const char* reading;
};

class NumberReading : public ::testing::TestWithParam<NumberCase> { };

TEST_P(NumberReading, Katakana)
{
    // Numbers on their own spell long vowels out, ジュウ, where a whole sentence from the reader has
    // ジュー. Expected values here must keep the spelled-out form.
    EXPECT_EQ(KanaReading::numberReading(GetParam().n).toStdString(), GetParam().reading) << GetParam().n;
}

// Numbers are read in groups of four digits: 100020003 is 1 oku, 2 man and 3, イチオク, ニマン, サン, with
// the empty places silent. Sound changes happen inside a group, as 600 in 610 gives ロッピャク, and
// before a group's unit, as イッチョウ. A plain 1000 is セン, but 1000 man is イッセンマン.
INSTANTIATE_TEST_SUITE_P(Table, NumberReading,
    ::testing::Values(NumberCase { 0, "ゼロ" }, NumberCase { 4, "ヨン" }, NumberCase { 10, "ジュウ" },
        NumberCase { 19, "ジュウキュウ" }, NumberCase { 300, "サンビャク" },
        NumberCase { 610, "ロッピャクジュウ" }, NumberCase { 800, "ハッピャク" }, NumberCase { 1000, "セン" },
        NumberCase { 3000, "サンゼン" }, NumberCase { 8008, "ハッセンハチ" },
        NumberCase { 10000, "イチマン" }, NumberCase { 10000000, "イッセンマン" },
        NumberCase { 100020003, "イチオクニマンサン" }, NumberCase { 1000000000000ull, "イッチョウ" },
        NumberCase { 10000000000000ull, "ジュッチョウ" }));

// One number with its counter. The expected reading covers both together, so 3 with 分 is サンプン, not
// just サン.
struct CounterCase {
    quint64 n;
    const char* counter;
    const char* reading; // "" when the counter does not change the number
    // Chooses between a date and a count: 1 with 日 is ツイタチ after a month and イチニチ otherwise. Rows
    // that leave it out get false.
    bool afterMonth = false;
};

class CounterReading : public ::testing::TestWithParam<CounterCase> { };

TEST_P(CounterReading, Euphony)
{
    const CounterCase& c = GetParam();
    // The empty result compared here tells the caller that plain number and counter can simply be
    // joined, as for 5 with 円; it does not mean a failure.
    EXPECT_EQ(KanaReading::numberWithCounter(c.n, QString::fromUtf8(c.counter), c.afterMonth).toStdString(),
        c.reading)
        << c.n << c.counter;
}

// The end of the number usually decides the change: 15 with 分 keeps フン like 5, while 20 takes プン
// like 10. Some pairs are words of their own, such as ヒトリ, ハツカ and ハタチ, and need their own rows.
// For dates, 14 ends in ヨッカ but 17 is the regular ジュウシチニチ. The つ series stops at 10, トオ, so 11
// gives an empty result.
INSTANTIATE_TEST_SUITE_P(Table, CounterReading,
    ::testing::Values(CounterCase { 1, "分", "イップン" }, CounterCase { 2, "分", "ニフン" },
        CounterCase { 3, "分", "サンプン" }, CounterCase { 6, "分", "ロップン" },
        CounterCase { 10, "分", "ジュップン" }, CounterCase { 15, "分", "ジュウゴフン" },
        CounterCase { 0, "分", "ゼロフン" }, CounterCase { 4, "時", "ヨジ" },
        CounterCase { 17, "時", "ジュウシチジ" }, CounterCase { 9, "時", "クジ" },
        CounterCase { 5, "時", "" }, CounterCase { 4, "円", "ヨエン" }, CounterCase { 5, "円", "" },
        CounterCase { 1, "人", "ヒトリ" }, CounterCase { 2, "人", "フタリ" },
        CounterCase { 4, "人", "ヨニン" }, CounterCase { 3, "本", "サンボン" },
        CounterCase { 8, "本", "ハッポン" }, CounterCase { 2, "本", "ニホン" }, CounterCase { 5, "番", "" },
        CounterCase { 4, "分", "ヨンプン" }, CounterCase { 20, "分", "ニジュップン" },
        CounterCase { 100, "本", "ヒャッポン" }, CounterCase { 1000, "本", "センボン" },
        CounterCase { 1, "匹", "イッピキ" }, CounterCase { 3, "匹", "サンビキ" },
        CounterCase { 3, "階", "サンガイ" }, CounterCase { 6, "階", "ロッカイ" },
        CounterCase { 10, "回", "ジュッカイ" }, CounterCase { 8, "歳", "ハッサイ" },
        CounterCase { 6, "歳", "ロクサイ" }, CounterCase { 1, "丁目", "イッチョーメ" },
        CounterCase { 4, "時間", "ヨジカン" }, CounterCase { 2, "人掛け", "フタリガケ" },
        CounterCase { 4, "月", "シガツ" }, CounterCase { 9, "月", "クガツ" },
        CounterCase { 11, "月", "ジュウイチガツ" }, CounterCase { 1, "日", "ツイタチ", true },
        CounterCase { 1, "日", "イチニチ" }, CounterCase { 20, "日", "ハツカ", true },
        CounterCase { 14, "日", "ジュウヨッカ", true }, CounterCase { 17, "日", "ジュウシチニチ", true },
        CounterCase { 3, "日間", "ミッカカン" }, CounterCase { 4, "年", "ヨネン" },
        CounterCase { 1, "つ", "ヒトツ" }, CounterCase { 3, "つ", "ミッツ" }, CounterCase { 8, "つ", "ヤッツ" },
        CounterCase { 10, "つ", "トオ" }, CounterCase { 11, "つ", "" }, CounterCase { 20, "歳", "ハタチ" },
        CounterCase { 20, "才", "ハタチ" }));

// A counter after Arabic or full-width digits reads as after kanji numerals,
// and 方 after a verb is a person as after お…の.
TEST_F(SpeechReadingWords, DigitsCountAsKanjiNumeralsDo)
{
    // Each pair is compared with itself and not with a fixed reading, so a mistake common to both
    // spellings would pass here; the tables above pin the actual readings of several of these
    // counters.
    const struct {
        const char* digits;
        const char* kanji;
    } cases[] = { { "1つ目", "一つ目" }, { "2つ", "二つ" }, { "３つ目", "三つ目" }, { "4つ", "四つ" },
        { "5つ", "五つ" }, { "6つ", "六つ" }, { "7つ", "七つ" }, { "8つ", "八つ" }, { "9つ", "九つ" },
        { "3本", "三本" }, { "6分", "六分" }, { "1人", "一人" }, { "2人", "二人" }, { "8回", "八回" },
        { "1杯", "一杯" }, { "3階", "三階" }, { "1個", "一個" }, { "20歳", "二十歳" }, { "4時", "四時" },
        { "9月", "九月" }, { "1日", "一日" } };
    for (const auto& c : cases)
        EXPECT_EQ(reader->reading(QString::fromUtf8(c.digits)).toStdString(),
            reader->reading(QString::fromUtf8(c.kanji)).toStdString())
            << c.digits;
}

TEST(TimeReading, HoursAndMinutes)
{
    // Hour and minute are read separately and joined: ジュウジ, then サンジュップン with the sound change
    // that 分 brings.
    EXPECT_EQ(KanaReading::timeReading(10, 30).toStdString(), "ジュウジサンジュップン");
    // Zero minutes are left out altogether, not read as ゼロフン.
    EXPECT_EQ(KanaReading::timeReading(9, 0).toStdString(), "クジ");
    // Hour 24 is read as it stands and not turned into 0, so times that run past midnight keep
    // their number.
    EXPECT_EQ(KanaReading::timeReading(24, 5).toStdString(), "ニジュウヨジゴフン");
    // Hour 0 is レイ, although the number 0 alone reads ゼロ.
    EXPECT_EQ(KanaReading::timeReading(0, 5).toStdString(), "レイジゴフン");
}

// 方 after a verb is a person, as after お…の, unless it compares; street
// names written without り read as streets.
TEST_F(SpeechReadingWords, PeopleAndStreets)
{
    // Several rows guard against a rule reaching too far. 降りた方 and 急いだ方がいい both have a verb before
    // 方, and only what follows tells the person カタ from the comparison ホー. Likewise 通 is ドーリ in 表通
    // but must stay ツー in 交通.
    const struct {
        const char* text;
        const char* reading;
    } cases[] = { { "降りる方は", "オリルカタワ" }, { "乗られる方は", "ノラレルカタワ" },
        { "降りた方", "オリタカタ" }, { "車いすの方は", "クルマイスノカタワ" }, { "急いだ方がいい", "イソイダホーガイイ" },
        { "駅の方へ", "エキノホーエ" }, { "大通公園", "オードーリコーエン" }, { "表通", "オモテドーリ" },
        { "中通2丁目", "ナカドーリニチョーメ" }, { "大通り", "オードーリ" }, { "交通", "コーツー" } };
    for (const auto& c : cases)
        EXPECT_EQ(reader->reading(QString::fromUtf8(c.text)).toStdString(), c.reading) << c.text;
}

// The words whose reading is a guess: not in the dictionaries, kanji read
// one by one, numbers that read more than one way; none in lines that read
// one way only.
TEST_F(SpeechReadingWords, UncertainWordsAreNamed)
{
    using Kind = KanaReading::Doubt::Kind;
    // Pairs each text with the exact doubts expected of it. An empty list is a check too: it fails
    // as soon as the reader reports a word that has only one reading in that line.
    const struct {
        const char* text;
        // The word is given as written in the text, not as it reads, and can be less than the
        // whole name: in 鉄原前 only 鉄 is doubtful. Context can also settle a doubt: 1日 alone is
        // uncertain, but neither 4月1日 nor 1日乗車券 is.
        std::vector<std::pair<std::string, Kind>> doubts;
    } cases[] = {
        { "次は、鉄原前です。", { { "鉄", Kind::SingleKanji } } },
        { "次は、鵇田です。", { { "鵇田", Kind::Guessed } } },
        { "次は、二福小古城池高前です。", { { "二福小古城池高前", Kind::Guessed } } },
        { "次は、髙田町です。", { { "髙田町", Kind::TwoWays } } }, // the name as written
        { "1日から運休します", { { "1日", Kind::Number } } },
        { "3羽います", { { "3羽", Kind::Number } } },
        { "次は、市役所北です。", {} },
        { "4月1日から1日乗車券が変わります", {} },
        { "3番のりばから10時5分に発車します", {} },
        { "次は、社宅十字街です。", {} },
        { "ご乗車ありがとうございます。", {} },
        { "次は、港南町です。", { { "港南町", Kind::TwoWays } } },
        { "次は、七百です。", { { "七百", Kind::NumberInName } } },
        { "次は、一丁目です。", {} },
        { "次は、第一中学校前です。", {} },
        { "高齢の方に席を", { { "高齢の方", Kind::PersonOrPlace } } },
        { "整理券14番の方", {} },
        { "次は、木内々です。", { { "木内々", Kind::Repeated } } },
        { "次は、𠮷野です。", { { "𠮷", Kind::Unread } } },
        { "次は、七戸です。", { { "七戸", Kind::NumberInName } } },
        { "次は、伊部駅前です。", { { "伊部", Kind::OtherReading } } },
        { "次は、春日一丁目です。", { { "春日", Kind::OtherReading } } },
        { "次は、築地です。", {} },
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that each text starts with an empty list and no doubt
        // carries over from the row before.
        std::vector<KanaReading::Doubt> doubts;
        // Only the doubts matter here, so the reading itself is dropped. The empty UserReadings
        // keeps any user's entry from settling a doubt.
        reader->reading(QString::fromUtf8(c.text), UserReadings(), &doubts);
        std::vector<std::pair<std::string, Kind>> got;
        // Reduced to word and kind because pairs can be compared directly with the table's.
        for (const auto& d : doubts)
            got.emplace_back(d.word.toStdString(), d.kind);
        // Compares whole lists, so an extra doubt, a missing one or a different order fails as
        // well as a wrong kind.
        EXPECT_EQ(got, c.doubts) << c.text;
    }
}

// A name no dictionary knows is spoken as its pieces read, never left out of
// the announcement; a kanji the dictionary lacks altogether stays unread.
TEST_F(SpeechReadingWords, UnknownNamesAreSpokenByTheirPieces)
{
    // In the first row the pieces join into ニフクショーコジョーチダカ before マエ. In the second, 鵇 is the kanji
    // that stays unread, so only タ from 田 is heard before デス.
    const struct {
        const char* text;
        const char* reading;
    } cases[] = { { "次は、二福小古城池高前です。", "ツギワ、ニフクショーコジョーチダカマエデス。" },
        { "次は、鵇田です。", "ツギワ、タデス。" } };
    for (const auto& c : cases)
        EXPECT_EQ(reader->reading(QString::fromUtf8(c.text)).toStdString(), c.reading) << c.text;
}

// Names keep old and variant forms of kanji the dictionary lacks; they read as
// their common form, and the user's reading of the name as written still wins.
TEST_F(SpeechReadingWords, VariantKanjiReadAsTheirCommonForm)
{
    // Each name has one variant: 髙 must read like 高, 﨑 like 崎, 德 like 徳 and 濵 like 浜. The expected
    // readings are those of the names written with the common forms.
    const struct {
        const char* text;
        const char* reading;
    } cases[] = { { "次は、髙島屋前です。", "ツギワ、タカシマヤマエデス。" },
        { "次は、山﨑です。", "ツギワ、ヤマザキデス。" },
        { "次は、德島駅です。", "ツギワ、トクシマエキデス。" },
        { "次は、濵田です。", "ツギワ、ハマダデス。" } };
    // Passes empty user readings, so that the result comes from the reader's own handling of the
    // variants.
    for (const auto& c : cases)
        EXPECT_EQ(reader->reading(QString::fromUtf8(c.text), UserReadings()).toStdString(), c.reading)
            << c.text;
    // The text starts with a byte order mark, as some editors write it. Were it not skipped, it
    // would become part of the first name and the entry would never match 髙島.
    const UserReadings user = UserReadings::parse(QStringLiteral("\uFEFF髙島,コウジマ\n").toUtf8());
    // The entry is found under the variant spelling, so the lookup must still see the name as
    // written and not only its common form. The entry's コウジマ comes out as コージマ, so user readings
    // get the same long vowels as dictionary ones.
    EXPECT_EQ(reader->reading(u"次は、髙島です。"_qs, user).toStdString(), "ツギワ、コージマデス。");
}

struct KanjiCase {
    const char* text;
    // Empty when the text is no well-formed number, which keeps a refusal apart from a value of
    // zero.
    std::optional<quint64> value;
};

class KanjiNumerals : public ::testing::TestWithParam<KanjiCase> { };

TEST_P(KanjiNumerals, Value)
{
    // Compares the optionals themselves, so a row expecting no value fails if any number comes
    // back, even 0.
    EXPECT_EQ(KanaReading::kanjiNumeralValue(QString::fromUtf8(GetParam().text)), GetParam().value)
        << GetParam().text;
}

// Two notations are accepted. With units, 二百三十 is 2 x 100 + 3 x 10 = 230, and 三億五十万 is 3 x
// 100000000 + 50 x 10000 = 300500000. Without them the digits stand by place, so 二〇二六 is 2026. Two
// digits before one unit, a repeated unit, large units with no number before them, a trailing
// counter and empty text are all refused rather than read in part.
INSTANTIATE_TEST_SUITE_P(Table, KanjiNumerals,
    ::testing::Values(KanjiCase { "三十", 30 }, KanjiCase { "二百三十", 230 }, KanjiCase { "千", 1000 },
        KanjiCase { "二〇二六", 2026 }, KanjiCase { "一万二千", 12000 },
        KanjiCase { "三億五十万", 300500000 }, KanjiCase { "十万", 100000 },
        KanjiCase { "三三十", std::nullopt }, KanjiCase { "千千千千千千千千千千千", std::nullopt }, KanjiCase { "万億", std::nullopt },
        KanjiCase { "三十円", std::nullopt }, KanjiCase { "", std::nullopt }));

TEST(SpeechReadingDictionary, MissingOrWrongDictionaryIsRefused)
{
    // Refusal is a null pointer, which callers have to check before using the reader. An empty
    // path is refused and does not fall back to the default dictionary folder.
    EXPECT_EQ(KanaReader::open(QString()), nullptr);
    EXPECT_EQ(KanaReader::open("/nonexistent/ipadic"), nullptr);
    // The EUC-JP build of the same dictionary has every file but is not UTF-8.
    if (KanaReader::dictionaryPresent("/var/lib/mecab/dic/ipadic")) {
        // Runs only on machines that have this folder; elsewhere the test passes without having
        // checked the encoding.
        EXPECT_EQ(KanaReader::open("/var/lib/mecab/dic/ipadic"), nullptr);
    }
}
} // namespace
