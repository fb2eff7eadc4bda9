// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket-preview page: the plugin's ability lines, choosing and clearing a
// plugin, and the ticket date.
#include "support/WindowProbes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "OptionsFixture.h"
#include "platform/tickets/TicketPlugin.h"
#include "support/TestPaths.h"
#include "windows/PreviewPane.h"
#include "windows/options/PluginLines.h"

namespace {
// Returns the row texts in list order, so a whole list widget can be compared with the result of
// pluginAbilityLines in one EXPECT_EQ. An empty list gives an empty QStringList.
QStringList listLines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// One row of the ability table. The name becomes the test's suffix, so it has to be unique within
// the suite and made of characters GoogleTest accepts in a test name.
struct LinesCase {
    const char* name;
    PlgInfo info;
    std::vector<const char16_t*> lines;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of dumping the bytes of the struct.
void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

// All six arguments have the same type, so two swapped ones still compile; keep them in the order
// of the expected lines.
PlgInfo abilities(qint32 date, qint32 time, qint32 route, qint32 stop, qint32 barcode, qint32 corp)
{
    // The braces value-initialise the struct, so fields not named below do not hold leftover stack
    // contents.
    PlgInfo info {};
    info.CanPrintDate = date;
    info.CanPrintTime = time;
    info.CanPrintRoute = route;
    info.CanPrintStop = stop;
    info.CanPrintBarcode = barcode;
    info.CorpCount = corp;
    return info;
}

PlgInfo withBarcode(qint32 serial)
{
    // Date and route can be printed, time and stop cannot, and there are no companies. The barcode
    // flag of 1 is what brings the four extra barcode lines into the expected text.
    PlgInfo info = abilities(1, 0, 1, 0, 1, 0);
    info.BarcodeCount = 2;
    info.BarcodeSerial = serial;
    // Only the upper bound is set here, yet the expected range line reads 1 to 9999.
    info.RouteMax = 9999;
    info.StopFirst = 0;
    info.StopLast = 120;
    return info;
}

class AbilityLines : public ::testing::TestWithParam<LinesCase> { };

TEST_P(AbilityLines, CharacterForCharacter)
{
    QStringList expected;
    for (const char16_t* line : GetParam().lines)
        expected << QString::fromUtf16(line);
    // Comparing whole lists checks order, count and spacing together: six lines when the barcode
    // flag is not 1, ten when it is.
    EXPECT_EQ(pluginAbilityLines(GetParam().info), expected);
}

// The printing flags count as "can" for exactly 1, so 2, -1 and 0 all read as "cannot". The
// company line differs: counts of 1 and 2 both read as "can", and 0 as "cannot".
INSTANTIATE_TEST_SUITE_P(Options, AbilityLines,
    ::testing::Values(
        LinesCase { "AllButBarcodesWithCompanies", abilities(1, 1, 1, 1, 0, 2),
            { u"日付の印字 ---> 可能", u"時刻の印字 ---> 可能", u"系統番号の印字 ---> 可能",
                u"停名の印字 ---> 可能", u"バーコード印字 ---> 不可", u"社名切り替え:---> 可能" } },
        LinesCase { "OnlyOneMeansCan", abilities(2, -1, 0, 1, 2, 0),
            { u"日付の印字 ---> 不可", u"時刻の印字 ---> 不可", u"系統番号の印字 ---> 不可",
                u"停名の印字 ---> 可能", u"バーコード印字 ---> 不可", u"社名切り替え:---> 不可" } },
        LinesCase { "BarcodeByRouteAndFlag", withBarcode(0),
            { u"日付の印字 ---> 可能", u"時刻の印字 ---> 不可", u"系統番号の印字 ---> 可能",
                u"停名の印字 ---> 不可", u"バーコード印字 ---> 可能", u"バーコード本数 ---> 2",
                u"バーコード系統方式 ---> 系統番号＋往復フラグ", u"設定可能な系統範囲 ---> 1 ～ 9999",
                u"停留所認識範囲 ---> 0 ～ 120", u"社名切り替え:---> 不可" } },
        LinesCase { "BarcodeBySerial", withBarcode(1),
            { u"日付の印字 ---> 可能", u"時刻の印字 ---> 不可", u"系統番号の印字 ---> 可能",
                u"停名の印字 ---> 不可", u"バーコード印字 ---> 可能", u"バーコード本数 ---> 2",
                u"バーコード系統方式 ---> 連番式", u"設定可能な系統範囲 ---> 1 ～ 9999",
                u"停留所認識範囲 ---> 0 ～ 120", u"社名切り替え:---> 不可" } },
        LinesCase { "NegativeNumbersPlain",
            [] {
                // A serial value of 2 is expected to read like 0, the route number plus flag
                // method; only 1 gives the serial method.
                PlgInfo i = withBarcode(2);
                i.BarcodeCount = -3;
                i.StopFirst = -1;
                i.CorpCount = 1;
                return i;
            }(),
            { u"日付の印字 ---> 可能", u"時刻の印字 ---> 不可", u"系統番号の印字 ---> 可能",
                u"停名の印字 ---> 不可", u"バーコード印字 ---> 可能", u"バーコード本数 ---> -3",
                u"バーコード系統方式 ---> 系統番号＋往復フラグ", u"設定可能な系統範囲 ---> 1 ～ 9999",
                u"停留所認識範囲 ---> -1 ～ 120", u"社名切り替え:---> 可能" } }),
    [](const auto& info) { return std::string(info.param.name); });

// A plugin reaches the windows in two steps: choose() goes through the page's button and fills the
// dialog, while console->takeTicketPlugin puts it in force and fills the console. Tests that look
// at both sides therefore make both calls.
class PluginPage : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        plain = TestPaths::sourceDir() + QStringLiteral("/examples/plugins/plain.4SP");
        barcode = TestPaths::sourceDir() + QStringLiteral("/examples/plugins/barcode.4SP");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing sample is
        // reported here and not as a string of odd mismatches.
        ASSERT_TRUE(QFile::exists(plain));
        // The file exists and has the plugin extension, so its content is the only reason left to
        // refuse it.
        rejected = dir.filePath(QStringLiteral("notes.4SP"));
        // The local QFile closes when SetUp returns, which flushes the text to disk before a test
        // reads it.
        QFile file(rejected);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a ticket plugin\n");
        // The page's frames are usable only with the preview switched on.
        probe(*options).chkUseSeiriPrev->setChecked(true);
    }

    void choose(const QString& path)
    {
        // The companion's answer has to be in place before the click, because click() runs the
        // handler at once. An empty path plays a cancelled file choice.
        companion.file = path;
        probe(*options).Command1->click();
    }

    QStringList companies() const
    {
        QStringList names;
        for (int i = 0; i < probe(*console).Combo1->count(); ++i)
            names << probe(*console).Combo1->itemText(i);
        return names;
    }

    QTemporaryDir dir;
    QString plain, barcode, rejected;
};

TEST_F(PluginPage, AcceptedPluginFillsThePage)
{
    QString path = plain;
    EXPECT_EQ(options->SetPlgin(path), 2);
    PlgInfo info {};
    // Reads the same file independently of the page to get the expected values. It is an ASSERT
    // because a failed read would leave only zeros to compare with.
    ASSERT_NE(KV4_GetPlgInfo(plain, info), 0);
    EXPECT_EQ(listLines(probe(*options).List1), pluginAbilityLines(info));
    EXPECT_FALSE(probe(*options).txtPlginComment->toPlainText().isEmpty());
    // Called directly, the path box is the caller's business, and the console
    // takes a plugin only once it is in force.
    EXPECT_TRUE(probe(*options).txtSeiriPlgDir->text().isEmpty());
    EXPECT_TRUE(companies().isEmpty());
}

// The console's side of a plugin in force: the preview's size and the
// companies, which a plugin chosen in the dialog gets on OK.
TEST_F(PluginPage, ThePluginInForceSizesThePreviewAndFillsTheCompanies)
{
    PlgInfo info {};
    ASSERT_NE(KV4_GetPlgInfo(plain, info), 0);
    mdlIniIo::Record().PreviewSettings.UseSeiriPrev = 1;
    // Queued before the console opens the dialog: the choice and the OK click have to run inside
    // the event loop which that call starts, and the checks below it rely on both being done.
    QTimer::singleShot(0, options.get(), [this] {
        choose(plain);
        EXPECT_TRUE(companies().isEmpty()) << "not before OK";
        probe(*options).Command4->click();
    });
    console->Command4_Click();
    EXPECT_EQ(mdlIniIo::Record().PreviewSettings.SeiriPlgPath, plain);
    EXPECT_EQ(probe(*console).picSeirikenPrev->size(), QSize(info.TicketWidth, info.TicketHeight));
    EXPECT_EQ(companies().size(), info.CorpCount);
}

TEST_F(PluginPage, SampleTicketsFitAboveTheCompanyList)
{
    // Both samples go through the same console, so the second one also has to resize a preview
    // already sized by the first.
    for (QString path : { plain, barcode }) {
        console->takeTicketPlugin(path);
        const QRect ticket = probe(*console).picSeirikenPrev->geometry();
        EXPECT_FALSE(ticket.intersects(probe(*console).Combo1->geometry())) << path.toStdString();
        EXPECT_TRUE(QRect(0, 0, frmCtl::kOpenWidth, frmCtl::kHeight).contains(ticket)) << path.toStdString();
    }
}

TEST_F(PluginPage, EmptyOrInvalidPathChangesNothing)
{
    QString empty;
    EXPECT_EQ(options->SetPlgin(empty), 0);
    QString bad = rejected;
    EXPECT_EQ(options->SetPlgin(bad), 0);
    QString missing = dir.filePath(QStringLiteral("missing.4SP"));
    EXPECT_EQ(options->SetPlgin(missing), 0);
    EXPECT_EQ(probe(*options).List1->count(), 0);
    // The console gets the same three refused paths: empty, wrong content and no such file. It
    // starts without a plugin, so an empty company list shows that nothing was added.
    for (const QString& path : { empty, bad, missing })
        console->takeTicketPlugin(path);
    EXPECT_TRUE(companies().isEmpty());
}

TEST_F(PluginPage, ChosenPluginBecomesThePath)
{
    choose(barcode);
    EXPECT_EQ(probe(*options).txtSeiriPlgDir->text(), barcode);
    // Six lines is the count without barcode support, so more than six means the barcode lines are
    // present.
    EXPECT_GT(probe(*options).List1->count(), 6);
    // Taking it again does not pile up the company names.
    console->takeTicketPlugin(barcode);
    const QStringList once = companies();
    console->takeTicketPlugin(barcode);
    EXPECT_EQ(companies(), once);
}

// A file that is no plugin leaves the one chosen before, also in the console.
TEST_F(PluginPage, RejectedChoiceKeepsFormerPlugin)
{
    choose(plain);
    console->takeTicketPlugin(plain);
    const QStringList lines = listLines(probe(*options).List1);
    const QString notes = probe(*options).txtPlginComment->toPlainText();
    const QStringList companiesBefore = companies();
    // With no companies to begin with, the comparison at the end would pass without proving
    // anything.
    ASSERT_FALSE(companiesBefore.isEmpty());
    const auto boxes = boxesDuring([&] { choose(rejected); });
    // Has to stop the test here, since the next lines index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(probe(*options).txtSeiriPlgDir->text(), plain);
    EXPECT_EQ(listLines(probe(*options).List1), lines);
    EXPECT_EQ(probe(*options).txtPlginComment->toPlainText(), notes);
    EXPECT_EQ(companies(), companiesBefore);
}

TEST_F(PluginPage, CancelledChoiceChangesNothing)
{
    choose(plain);
    // The console has not taken the plugin yet, so this guards against a cancelled choice adding
    // companies.
    const QStringList before = companies();
    const auto boxes = boxesDuring([&] { choose(QString()); });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(probe(*options).txtSeiriPlgDir->text(), plain);
    EXPECT_EQ(companies(), before);
}

TEST_F(PluginPage, ClearKeepsCompaniesAndPreviewSize)
{
    choose(plain);
    console->takeTicketPlugin(plain);
    const QSize size = probe(*console).picSeirikenPrev->size();
    const QStringList before = companies();
    probe(*options).Command11->click();
    // Read after the clear, so the console is handed the emptied path. That leaves its companies
    // and preview size as they were.
    console->takeTicketPlugin(probe(*options).txtSeiriPlgDir->text());
    EXPECT_TRUE(probe(*options).txtSeiriPlgDir->text().isEmpty());
    EXPECT_EQ(probe(*options).List1->count(), 0);
    EXPECT_TRUE(probe(*options).txtPlginComment->toPlainText().isEmpty());
    EXPECT_EQ(companies(), before);
    EXPECT_EQ(probe(*console).picSeirikenPrev->size(), size);
}

TEST_F(PluginPage, PreviewSwitchKeepsTheSettings)
{
    choose(plain);
    probe(*options).Option4[1]->click();
    // SetUp ticked the box, so this click switches the preview off and the next one switches it on
    // again.
    probe(*options).chkUseSeiriPrev->click();
    // isHidden reports the frame's own state and so works even if the dialog itself is not on
    // screen.
    EXPECT_TRUE(probe(*options).Frame10->isHidden());
    EXPECT_TRUE(probe(*options).Frame7->isHidden());
    probe(*options).chkUseSeiriPrev->click();
    EXPECT_FALSE(probe(*options).Frame10->isHidden());
    EXPECT_EQ(probe(*options).txtSeiriPlgDir->text(), plain);
    EXPECT_GT(probe(*options).List1->count(), 0);
    EXPECT_TRUE(probe(*options).Option4[1]->isChecked());
}

struct DateCase {
    qint32 result;
    Dlg111Date date;
    const char* caption; // null: unchanged
};
class DateChoice : public OptionsFixture, public ::testing::WithParamInterface<DateCase> { };

TEST_P(DateChoice, Caption)
{
    probe(*options).chkUseSeiriPrev->setChecked(true);
    const QString before = probe(*options).Label10->text();
    // A result of 0 must leave the caption alone even though the companion still supplies a
    // complete date.
    companion.dateResult = GetParam().result;
    companion.date = GetParam().date;
    probe(*options).Command7->click();
    EXPECT_EQ(probe(*options).Label10->text(),
        GetParam().caption ? QString::fromLatin1(GetParam().caption) : before);
    // Choosing a date does not switch to the fixed date.
    EXPECT_TRUE(probe(*options).Option4[0]->isChecked());
    EXPECT_FALSE(probe(*options).Option4[2]->isChecked());
}

// The caption takes the first, second and fourth values, zero-padded: { 1999, 12, 5, 3 } gives
// 1999/12/03. The third value and the time of day, such as 13:45, do not appear.
INSTANTIATE_TEST_SUITE_P(Options, DateChoice,
    ::testing::Values(DateCase { 1, { 1999, 12, 5, 3, 0, 0, 0, 0 }, "1999/12/03" },
        DateCase { 1, { 2024, 5, 2, 7, 13, 45, 0, 0 }, "2024/05/07" },
        DateCase { 0, { 2024, 5, 2, 7, 0, 0, 0, 0 }, nullptr }));
} // namespace
