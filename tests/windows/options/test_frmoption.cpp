// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog as the user finds it and works it: the first-start state
// of every page, the numbering styles, where the controls sit, the pages, OK,
// and the file, folder and colour choices.
#include "support/WindowProbes.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/M_Degit.h"
#include "platform/dialogs/CompanionDialogs.h"
#include "settings/OptionFields.h"
#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "windows/options/OptionLayout.h"
#include "windows/options/OptionWidgets.h"
#include "windows/options/frmOption.h"

// Works the options dialog through its controls and compares what it shows, stores and passes on.
// Parameterised tables cover the first-start state, the numbering styles, overlong pasted text and
// the folder button; single tests cover the layout, the way of settings into the dialog and back,
// its pages and its closing. File, folder and colour dialogs are replaced by a fake behind the
// companion hooks, and message boxes are closed by a timer while they run. Tests build their own
// dialog, but the hooks, the folder opener and the settings record are shared by the process.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {
// A named condition on a dialog just built. It yields one bool, so a failure names the case but
// not which part of the condition broke.
struct StateCase {
    const char* name;
    std::function<bool(const frmOption&)> holds;
};

// True when the list has count entries, stands on its first and shows that text; an empty list or
// one without a selection fails.
bool listAt(const QComboBox* c, int count, const char* shown)
{
    return c->count() == count && c->currentIndex() == 0 && c->currentText() == QLatin1String(shown);
}

class FirstStart : public ::testing::TestWithParam<StateCase> { };

// Nothing is loaded into the dialog first, so the conditions see what the constructor alone sets
// up.
TEST_P(FirstStart, Holds)
{
    frmOption dialog;
    EXPECT_TRUE(GetParam().holds(dialog));
}

INSTANTIATE_TEST_SUITE_P(Options, FirstStart,
    ::testing::Values(StateCase { "Window",
                          [](const frmOption& d) {
                              // Equal minimum and maximum sizes mean the window can't be resized.
                              // It also has no close button and isn't shown by being built.
                              return d.windowTitle() == QStringLiteral("オプション")
                                  && d.size() == QSize(638, 374) && d.minimumSize() == d.maximumSize()
                                  && !(d.windowFlags() & Qt::WindowCloseButtonHint)
                                  && d.palette().color(QPalette::Window) == QColor(0xC0, 0xC0, 0xC0)
                                  && d.isHidden();
                          } },
        StateCase { "FirstPageInFront",
            [](const frmOption& d) { return probe(d).Option1[0]->isChecked() && d.currentPage() == 0; } },
        StateCase { "FoldersEmpty",
            [](const frmOption& d) {
                return probe(d).Text2[0]->text().isEmpty() && probe(d).Text2[1]->text().isEmpty();
            } },
        StateCase { "LabelsOffAsDesigned",
            [](const frmOption& d) {
                return !probe(d).Check1->isChecked() && !probe(d).Frame3->isEnabled();
            } },
        StateCase { "LabelColoursDesigned",
            [](const frmOption& d) {
                // Command5[1] is the button that the cancelled colour choice is tried on further
                // down, and it must still have this value there.
                return probe(d).Command5[0]->BackColor() == 0x008000
                    && probe(d).Command5[1]->BackColor() == 0x00C000
                    && probe(d).Command5[2]->BackColor() == 0xC0FFC0;
            } },
        StateCase { "NumberingStyleZero",
            [](const frmOption& d) {
                // Twelve entries, one for each row of the numbering table below.
                return probe(d).Combo2->count() == 12 && probe(d).Combo2->currentIndex() == 0;
            } },
        StateCase { "BuiltInPanels",
            [](const frmOption& d) {
                // Four buttons are checked at once, so this one array holds several groups that
                // don't exclude each other: 0 stands against 1, and 2 against 3.
                return probe(d).Option3[0]->isChecked() && !probe(d).Option3[1]->isChecked()
                    && probe(d).Option3[7]->isChecked() && probe(d).Option3[3]->isChecked()
                    && probe(d).Option3[4]->isChecked() && !probe(d).Option3[6]->isChecked()
                    && !probe(d).Option3[2]->isChecked() && !probe(d).Option3[5]->isChecked()
                    && probe(d).Frame6[0]->isHidden();
            } },
        StateCase { "DigitColoursAndPreview",
            [](const frmOption& d) {
                // The preview digit has to carry the same three colours as the buttons that choose
                // them: background, base and digit.
                return probe(d).Command8[0]->BackColor() == 0x808080
                    && probe(d).Command8[1]->BackColor() == 0x969696
                    && probe(d).Command8[2]->BackColor() == 0x72D2F8
                    && probe(d).M_Degit1->BackColor() == 0x808080
                    && probe(d).M_Degit1->BaseForeColor() == 0x969696
                    && probe(d).M_Degit1->DegitForeColor() == 0x72D2F8
                    && probe(d).M_Degit1->shownText() == QStringLiteral("123")
                    && !probe(d).M_Degit1->UserSet() && probe(d).M_Degit1->DegitSize() == 0;
            } },
        StateCase { "InformationDigitsOff",
            [](const frmOption& d) {
                // None of the five boxes is checked and none of the five lists can be used yet.
                for (int i = 0; i < 5; ++i)
                    if (probe(d).Check3[i]->isChecked() || probe(d).Combo4[i]->isEnabled())
                        return false;
                // This box depends on Check3[0] and so is disabled as well as unchecked.
                return !probe(d).Check3[4]->isEnabled();
            } },
        StateCase { "CellListsShowOne",
            [](const frmOption& d) {
                // The first four lists choose one of 40 cells, the fifth one of 150 data columns.
                // Entries count from 0, so the last of 40 is at 39.
                for (int i = 0; i < 4; ++i)
                    if (!listAt(probe(d).Combo4[i], 40, "1")
                        || probe(d).Combo4[i]->itemText(39) != QLatin1String("40"))
                        return false;
                return listAt(probe(d).Combo4[4], 150, "1") && listAt(probe(d).Combo1, 150, "1")
                    && probe(d).Combo1->itemText(149) == QLatin1String("150");
            } },
        StateCase { "StopNamePage",
            [](const frmOption& d) {
                // Unlike the numbering list, this one starts with no entry selected, which Qt
                // gives as index -1.
                return probe(d).Command9[0]->BackColor() == 0x808080
                    && probe(d).Command9[1]->BackColor() == 0x00FFFF && probe(d).Combo3->count() == 5
                    && probe(d).Combo3->currentIndex() == -1 && !probe(d).Check4->isChecked()
                    && probe(d).Combo3->itemText(2) == QStringLiteral("漢字はゴシック、それ以外は明朝");
            } },
        StateCase { "SoundPage",
            [](const frmOption& d) {
                // There is no sound box with index 2, and its slot must be null. The first half
                // fails if slot 2 is filled or another one is empty; the second reads the text
                // only where a box exists.
                for (int i = 0; i < 11; ++i)
                    if ((i == 2) != (probe(d).txtSelectSound[i] == nullptr)
                        || (probe(d).txtSelectSound[i] && !probe(d).txtSelectSound[i]->text().isEmpty()))
                        return false;
                // The sound page opens on its second sub-page. The checked buttons of Option2 show
                // again that one array holds more than one group.
                return probe(d).Option5[1]->isChecked() && d.currentSoundPage() == 1
                    && probe(d).Option6[1]->isChecked() && probe(d).Option2[0]->isChecked()
                    && probe(d).Option7[0]->isChecked() && probe(d).Option2[2]->isChecked()
                    && !probe(d).Option2[1]->isChecked() && !probe(d).Option2[3]->isChecked()
                    && !probe(d).cmdSelectSound[2];
            } },
        StateCase { "PreviewPage",
            [](const frmOption& d) {
                // The preview is off, so its frames are hidden, but the date label is already
                // filled with the current day.
                return !probe(d).chkUseSeiriPrev->isChecked() && probe(d).Frame10->isHidden()
                    && probe(d).Frame7->isHidden() && probe(d).Option4[0]->isChecked()
                    && probe(d).txtSeiriPlgDir->text().isEmpty()
                    && probe(d).Label10->text()
                    == QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
            } }),
    [](const auto& info) { return std::string(info.param.name); });

// A position in the list and the exact text expected there.
struct StyleCase {
    int index;
    const char16_t* text;
};
class NumberingStyles : public ::testing::TestWithParam<StyleCase> { };

TEST_P(NumberingStyles, ItemText)
{
    frmOption dialog;
    EXPECT_EQ(probe(dialog).Combo2->itemText(GetParam().index), QString::fromUtf16(GetParam().text));
}

// From index 2 on the entries come in pairs with the same wording for the first stop: the even one
// goes on with 1 to 39, the odd one with 2 to 40. A change of order would give a position another
// meaning.
INSTANTIATE_TEST_SUITE_P(Options, NumberingStyles,
    ::testing::Values(StyleCase { 0, u"1,2,3... 40 （既定の表示）" }, StyleCase { 1, u"0,1,2... 39" },
        StyleCase { 2, u"「なし」、1,2... 39" }, StyleCase { 3, u"「なし」、2,3... 40" },
        StyleCase { 4, u"「無券」、1,2... 39" }, StyleCase { 5, u"「無券」、2,3... 40" },
        StyleCase { 6, u"「券なし」、1,2... 39" }, StyleCase { 7, u"「券なし」、2,3... 40" },
        StyleCase { 8, u"「券無し」、1,2... 39" }, StyleCase { 9, u"「券無し」、2,3... 40" },
        StyleCase { 10, u"(無地)、1,2... 39" }, StyleCase { 11, u"(無地)、2,3... 40" }));

// Checks the arithmetic of the layout with plain numbers, without building a dialog.
TEST(OptionLayout, GapsOfCaptions)
{
    const QString caption = QStringLiteral("データの　　　  　　　　　列目の値を、  　　　　　　コマ目");
    const QList<OptionLayout::Gap> gaps = OptionLayout::captionGaps(caption);
    ASSERT_EQ(gaps.size(), 2);
    // Four characters stand before the first gap. The gap mixes wide and narrow blanks, 3 + 2 + 5
    // = 10, and both kinds count as one character each; the second is 2 + 6 = 8 long.
    EXPECT_EQ(gaps[0].start, 4);
    EXPECT_EQ(gaps[0].length, 10);
    EXPECT_EQ(gaps[1].length, 8);
    // The pieces are the words between the gaps, with the blanks gone.
    EXPECT_EQ(OptionLayout::captionPieces(caption),
        QStringList(
            { QStringLiteral("データの"), QStringLiteral("列目の値を、"), QStringLiteral("コマ目") }));
    // A single blank is no gap.
    EXPECT_TRUE(OptionLayout::captionGaps(QStringLiteral("a b　c")).isEmpty());
    // The results fit a list centred in its gap: 20 + 100 + (80 - 50) / 2 = 135. In a gap of 40,
    // narrower than the list of 50, it starts at the gap's edge, 120, and isn't moved to the left
    // of it.
    EXPECT_EQ(OptionLayout::listInGap(20, 100, 80, 50), 135);
    EXPECT_EQ(OptionLayout::listInGap(20, 100, 40, 50), 120);
    // A percentage: 180 of 200 is 90. 100 of 200 would be 50 but stops at 80, and a text of 150
    // that already fits in 180 stays at 100.
    EXPECT_EQ(OptionWidgets::fittingStretch(200, 180), 90);
    EXPECT_EQ(OptionWidgets::fittingStretch(200, 100), 80);
    EXPECT_EQ(OptionWidgets::fittingStretch(150, 180), 100);
}

// Every control lies inside its container, so nothing is cut off whatever
// the face; the few controls designed to overlap are the exceptions.
TEST(OptionLayout, ControlsInsideTheirContainers)
{
    frmOption dialog;
    dialog.show(); // the captions are measured when it first shows
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Qt's own inner parts, such as the pieces of a combo box, usually have no object name;
        // only named controls in named containers are measured.
        if (w->objectName().isEmpty() || !w->parentWidget() || w->parentWidget()->objectName().isEmpty())
            continue;
        // geometry() is relative to the parent, so it is compared with the parent's rect(), which
        // starts at 0,0.
        const QRect inside = w->parentWidget()->rect();
        EXPECT_TRUE(inside.contains(w->geometry()))
            << qPrintable(w->objectName()) << " in " << qPrintable(w->parentWidget()->objectName());
    }
}

// The lists sit in the gaps of their captions, over blanks only.
TEST(OptionLayout, ListsInCaptionGaps)
{
    frmOption dialog;
    dialog.show();
    // Which blank of which caption a list has to sit in.
    struct Placement {
        QCheckBox* box;
        int gap;
        QComboBox* list;
    };
    // Check3[3] has two gaps and its lists are crossed: the first gap takes Combo4[4], the 150
    // columns, and the second Combo4[3], the 40 cells.
    for (const Placement& p : { Placement { probe(dialog).Check3[0], 0, probe(dialog).Combo4[0] },
             Placement { probe(dialog).Check3[1], 0, probe(dialog).Combo4[1] },
             Placement { probe(dialog).Check3[2], 0, probe(dialog).Combo4[2] },
             Placement { probe(dialog).Check3[3], 0, probe(dialog).Combo4[4] },
             Placement { probe(dialog).Check3[3], 1, probe(dialog).Combo4[3] } }) {
        const QString caption = p.box->text();
        const OptionLayout::Gap gap = OptionLayout::captionGaps(caption).at(p.gap);
        const QFontMetrics metrics(p.box->font());
        // The list's x is compared with this sum directly, which works because box and list are
        // measured from the same parent.
        const int left = p.box->x() + OptionWidgets::captionLeft(p.box);
        // The width of the text before the gap gives the gap's start in pixels, and the width up
        // to its end gives the other edge. Both use the box's own font, so the check holds for
        // whichever face is in use.
        const int gapStart = left + metrics.horizontalAdvance(caption.left(gap.start));
        const int gapEnd = left + metrics.horizontalAdvance(caption.left(gap.start + gap.length));
        EXPECT_GE(p.list->x(), gapStart) << qPrintable(p.list->objectName());
        EXPECT_LE(p.list->geometry().right(), gapEnd) << qPrintable(p.list->objectName());
        // The list must also end before the check box does, not merely within the gap.
        EXPECT_LT(p.list->geometry().right(), p.box->geometry().right());
    }
    // "0から数える" follows the stop-order caption without covering it.
    EXPECT_GT(probe(dialog).Check3[4]->x(), probe(dialog).Check3[0]->geometry().right());
}

// Every option of the record has its control: a record whose option fields
// all differ from an empty one goes into the dialog and comes back whole.
TEST(OptionsDialog, EveryOptionComesBackThroughItsControl)
{
    // Starts from the defaults, so the fields that the loop doesn't touch have usable values.
    SettingsRecord in = SettingsRecord::defaults();
    int n = 0;
    for (const OptionFields::Field& f : OptionFields::fields()) {
        ++n;
        // n is different for each field, so two controls that were swapped would show up as
        // unequal text or colour.
        if (const auto* text = std::get_if<OptionFields::TextField>(&f.field))
            (*text)(in) = QStringLiteral("%1 %2").arg(QLatin1String(f.control)).arg(n);
        else if (const auto* colour = std::get_if<OptionFields::ColourField>(&f.field))
            (*colour)(in) = 0x010000u + quint32(n);
        else if (f.kind == OptionFields::Kind::Check)
            std::get<OptionFields::NumberField>(f.field)(in) = 1;
        else if (f.kind == OptionFields::Kind::Index)
            std::get<OptionFields::NumberField>(f.field)(in) = qint16(f.items - 1 - n % 5);
    }
    // One button of each group, none the designed one.
    PanelSettingsBlock& p = in.PanelSettings;
    // The loop skips the option buttons, because their fields depend on each other: in each group
    // one field is -1, the chosen one, and the rest are 0.
    p.PanelAuto = 0, p.PanelIndividual = -1;
    p.OffBuiltIn = 0, p.OffUser = -1, p.On1BuiltIn = 0, p.On1User = -1, p.On2BuiltIn = 0, p.On2User = -1;
    SoundSettingsBlock& s = in.SoundSettings;
    s.StepSync = -1, s.StepAsync = 0, s.StepAlways = 0, s.StepByColumn = -1;
    s.TapeSync = 0, s.TapeAsync = -1, s.TapeAlways = 0, s.TapeByFlag = -1;
    PreviewSettingsBlock& v = in.PreviewSettings;
    v.DateAtPrint = 0, v.DateAtRouteSet = 0, v.DateFixed = -1;

    frmOption dialog;
    dialog.SetOptionInfo(in);
    // Empty rather than a copy of the input, so a field that GetOptionInfo fails to write can't
    // pass by already having the right value.
    SettingsRecord out {};
    dialog.GetOptionInfo(out);
    // Compared block by block, so a failure says which group of settings lost something.
    EXPECT_EQ(out.DataFolders, in.DataFolders);
    EXPECT_EQ(out.PanelSettings, in.PanelSettings);
    EXPECT_EQ(out.DegitSettings, in.DegitSettings);
    EXPECT_EQ(out.ChimeiSettings, in.ChimeiSettings);
    EXPECT_EQ(out.SoundSettings, in.SoundSettings);
    EXPECT_EQ(out.PreviewSettings, in.PreviewSettings);
}

// Page 4 and sound page 0 both differ from the first-start pages, 0 and 1, so a dialog that simply
// started over would fail.
TEST(OptionsDialog, ReopensOnThePageLastShown)
{
    frmOption dialog;
    dialog.show();
    probe(dialog).Option1[4]->click();
    probe(dialog).Option5[0]->click();
    // OK hides the dialog without destroying it, and the pages are kept in the same object.
    probe(dialog).Command4->click();
    EXPECT_TRUE(dialog.isHidden());
    dialog.show();
    EXPECT_EQ(dialog.currentPage(), 4);
    EXPECT_EQ(dialog.currentSoundPage(), 0);
    EXPECT_TRUE(probe(dialog).Option1[4]->isChecked());
    // The dialog is on the screen here, so isVisible can tell the front page from the five others.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(probe(dialog).Frame1[i]->isVisible(), i == 4) << i;
}

TEST(OptionsDialog, OnlyOkHidesIt)
{
    frmOption dialog;
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Delivered at once, without waiting for the event loop, so the next line already sees the
    // result.
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.isHidden());
    // close() only asks; the dialog has to turn it down and stay.
    dialog.close();
    EXPECT_FALSE(dialog.isHidden());
    probe(dialog).Command4->click();
    EXPECT_TRUE(dialog.isHidden());
}

TEST(OptionsDialog, OkEndsTheModalRun)
{
    frmOption dialog;
    // A zero delay waits for the event loop, which starts inside exec(), so the click comes while
    // the dialog is running modally.
    QTimer::singleShot(0, probe(dialog).Command4, &QPushButton::click);
    // Should OK not end the run, this ends it with -1 instead of hanging.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_TRUE(dialog.isHidden());
}

// The companion library's dialogs, answered by the test.
struct FakeDialogs : CompanionDialogHooks {
    // Serves both the file and the folder dialog; empty means the user cancelled.
    QString answer;
    quint32 colourAnswer = 0;
    // Zero is a cancelled colour dialog, and the caller's colour is then left alone.
    qint32 colourResult = 0;
    QString lastFilter, lastTitle, lastInitial;
    int calls = 0;
    QString fileDlg(
        QWidget*, const QString& filter, const QString& initialPath, const QString& title) override
    {
        ++calls;
        lastFilter = filter;
        lastInitial = initialPath;
        lastTitle = title;
        return answer;
    }
    QString folderDlg(QWidget*, const QString& title) override
    {
        ++calls;
        lastTitle = title;
        return answer;
    }
    qint32 chooseColor(QWidget*, quint32& colour, std::span<quint32, 17> custom) override
    {
        ++calls;
        // The last of the 17 entries is written before the result is looked at, so the custom
        // colours change even when the choice is cancelled.
        custom[16] = 0x123456;
        if (colourResult)
            colour = colourAnswer;
        return colourResult;
    }
    qint32 dateDlg(QWidget*, Dlg111Date&) override { return 0; }
};

// The fake must outlive its use as a hook, so TearDown takes the pointer back before the members
// are destroyed. The dialog itself is built before SetUp sets the hook.
class Choices : public ::testing::Test {
protected:
    void SetUp() override { setCompanionDialogHooks(&fake); }
    void TearDown() override { setCompanionDialogHooks(nullptr); }
    FakeDialogs fake;
    frmOption dialog;
};

// Builds a filter in the form of the Windows file dialogs: a NUL after each part and one more at
// the end. The parts "a" and "b" give a, NUL, b, NUL, NUL. QString keeps NULs inside its text, so
// the comparison covers them.
QString nul(std::initializer_list<const char16_t*> parts)
{
    QString text;
    for (const char16_t* p : parts)
        text += QString::fromUtf16(p) + QChar(0);
    return text + QChar(0);
}

TEST_F(Choices, SoundFileIntoItsBoxAndCancelKeepsIt)
{
    const QString filter = nul({ u"Waveサウンド(*.wav)", u"*.wav", u"MP3サウンド(*.mp3)", u"*.mp3",
        u"MIDIシーケンス(*.mid)", u"*.mid" });
    // 2 is left out because no sound button has that index.
    for (int i : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10 }) {
        fake.answer = QStringLiteral("/sounds/%1.wav").arg(i);
        probe(dialog).cmdSelectSound[i]->click();
        EXPECT_EQ(probe(dialog).txtSelectSound[i]->text(), fake.answer) << i;
        EXPECT_EQ(fake.lastFilter, filter);
        EXPECT_EQ(fake.lastTitle, QStringLiteral("サウンドの選択"));
        EXPECT_TRUE(fake.lastInitial.isEmpty());
        // An empty answer is a cancelled dialog; the box must keep the path from the first click.
        fake.answer.clear();
        probe(dialog).cmdSelectSound[i]->click();
        // Written out again, since the fake's answer is empty by now.
        EXPECT_EQ(probe(dialog).txtSelectSound[i]->text(), QStringLiteral("/sounds/%1.wav").arg(i));
    }
}

TEST_F(Choices, PanelPictureAndFolder)
{
    // The picture frames start hidden and disabled, and click() on a disabled button does nothing,
    // so individual pictures are switched on first.
    probe(dialog).Option3[1]->click();
    fake.answer = QStringLiteral("/pictures/on2.gif");
    probe(dialog).Command6[2]->click();
    EXPECT_EQ(probe(dialog).txtSelectPanel[2]->text(), fake.answer);
    EXPECT_EQ(fake.lastFilter,
        nul({ u"ビットマップ(*.bmp)", u"*.bmp", u"GIF画像(*.gif)", u"*.gif", u"JPEG画像(*.jpg)", u"*.jpg" }));
    EXPECT_EQ(fake.lastTitle, QStringLiteral("パネル画像の選択"));

    // The trailing backslash must arrive in the box as the dialog gave it, neither cut nor turned
    // into a slash.
    fake.answer = QStringLiteral("/data/fares\\");
    probe(dialog).Command3[0]->click();
    EXPECT_EQ(probe(dialog).Text2[0]->text(), QStringLiteral("/data/fares\\"));
    EXPECT_EQ(fake.lastTitle, QStringLiteral("フォルダーを選択してください"));
    fake.answer.clear();
    probe(dialog).Command3[0]->click();
    EXPECT_EQ(probe(dialog).Text2[0]->text(), QStringLiteral("/data/fares\\"));
}

struct LongText {
    const char* name;
    QString text;
    bool refused;
};

// Prints the name alone; the text itself can be a million characters long.
void PrintTo(const LongText& t, std::ostream* os)
{
    *os << t.name;
}

class PastedText : public ::testing::TestWithParam<LongText> { };

// A text longer than the settings file holds (65535 bytes in code page 932)
// is refused where it is pasted, with a message, and the text before it
// stays; one that fits is taken whole, not cut.
TEST_P(PastedText, LongerThanTheFileHoldsIsRefusedWithAMessage)
{
    frmOption dialog;
    // The same limit is tried on two boxes from different pages.
    for (QLineEdit* box : { probe(dialog).Text2[0], probe(dialog).txtSeiriPlgDir }) {
        box->setText(QStringLiteral("/data/fares"));
        QStringList shown;
        QTimer closer;
        closer.setInterval(0);
        // Records the message and closes it, as a modal box would otherwise hold up the test.
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* msg = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << msg->text();
                msg->done(QMessageBox::Ok);
            }
        });
        closer.start();
        // With everything selected the paste replaces the old path, so the length that counts is
        // that of the pasted text alone.
        box->selectAll();
        QApplication::clipboard()->setText(GetParam().text);
        box->paste();
        // The message may come up during the paste or only from the event loop afterwards. A few
        // passes give it time, and the loop stops as soon as one was seen.
        for (int i = 0; i < 5 && shown.isEmpty(); ++i)
            QCoreApplication::processEvents();
        if (GetParam().refused) {
            EXPECT_EQ(box->text(), QStringLiteral("/data/fares"));
            // Exactly one message for one paste, not one for each attempt to set the text.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(QStringLiteral("65535 バイトまで"))) << shown[0].toStdString();
        } else {
            EXPECT_EQ(box->text(), GetParam().text) << "taken whole";
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

// The limit is in bytes, not characters. A kanji takes two bytes in code page 932, so 32767 of
// them and one letter make 65535 and fit, while 32768 make 65536 and are refused. The 40000
// letters are above QLineEdit's default limit of 32767 characters, which would cut them without a
// word.
INSTANTIATE_TEST_SUITE_P(Texts, PastedText,
    ::testing::Values(LongText { "ascii65535", QString(65535, u'a'), false },
        LongText { "ascii65536", QString(65536, u'a'), true },
        LongText { "ascii40000", QStringLiteral("/") + QString(39999, u'p'), false },
        LongText { "kanji32767", QString(32767, u'運') + u'a', false },
        LongText { "kanji32768", QString(32768, u'運'), true },
        LongText { "mb1", QString(1 << 20, u'x'), true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Choices, ColourCancelledOrChosen)
{
    // The label colour buttons can be used only while the labels are switched on.
    probe(dialog).Check1->setChecked(true);
    // colourResult is still 0, so this first choice counts as cancelled.
    probe(dialog).Command5[1]->click();
    EXPECT_EQ(probe(dialog).Command5[1]->BackColor(), 0x00C000u);
    // The custom colours the library left are kept.
    EXPECT_EQ(mdlIniIo::Record().CustomColors[16], 0x123456u);

    // Now the dialog answers with a colour, and the button has to take it.
    fake.colourResult = 1;
    fake.colourAnswer = 0x0000FF;
    probe(dialog).Command9[1]->click();
    EXPECT_EQ(probe(dialog).Command9[1]->BackColor(), 0x0000FFu);
}

// The preview follows each choice as it is made, without waiting for OK.
TEST_F(Choices, DigitColourChangesThePreviewAtOnce)
{
    fake.colourResult = 1;
    fake.colourAnswer = 0x203040;
    probe(dialog).Command8[1]->click();
    EXPECT_EQ(probe(dialog).M_Degit1->BaseForeColor(), 0x203040u);
    // Choosing the base colour must leave the background alone.
    EXPECT_EQ(probe(dialog).M_Degit1->BackColor(), 0x808080u);
    fake.colourAnswer = 0x000001;
    probe(dialog).Command8[0]->click();
    EXPECT_EQ(probe(dialog).M_Degit1->BackColor(), 0x000001u);
}

// Only an existing folder reaches the file manager.
std::vector<QString> opened;
// Stands in for the file manager. It is a plain function without captures, so what it receives
// goes into the list above, outside any test.
void recordOpen(const QString& folder)
{
    opened.push_back(folder);
}

struct OpenCase {
    const char* name;
    // A function rather than a text, because the temporary folder's path isn't known until the
    // test runs.
    std::function<QString(const QTemporaryDir&)> text;
    bool opens;
};
class OpenFolder : public ::testing::TestWithParam<OpenCase> { };

TEST_P(OpenFolder, OnlyExistingFolders)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("run.sh")));
    // The file has to exist, so that the "File" case is refused for not being a folder and not for
    // being missing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    frmOption::setFolderOpener(&recordOpen);
    // The list outlives each case, so entries of the one before are dropped.
    opened.clear();
    frmOption dialog;
    probe(dialog).Text2[1]->setText(GetParam().text(dir));
    probe(dialog).Command10[1]->click();
    // Put back before the first check on the result, since a failed ASSERT leaves the test at
    // once.
    frmOption::setFolderOpener(nullptr);
    ASSERT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
    if (GetParam().opens) {
        // The folder arrives as an absolute path without a trailing slash, also when the box held
        // one.
        EXPECT_EQ(opened.front(), QDir(dir.path()).absolutePath());
    }
}

// Two spellings of an existing folder open; all the rest open nothing, an empty box included.
INSTANTIATE_TEST_SUITE_P(Options, OpenFolder,
    ::testing::Values(OpenCase { "Folder", [](const QTemporaryDir& d) { return d.path(); }, true },
        OpenCase { "FolderWithSlash", [](const QTemporaryDir& d) { return d.path() + u'/'; }, true },
        OpenCase {
            "File", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("run.sh")); }, false },
        OpenCase {
            "Missing", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("none")); }, false },
        OpenCase { "Empty", [](const QTemporaryDir&) { return QString(); }, false },
        OpenCase { "Command",
            [](const QTemporaryDir& d) {
                // The whole text is taken as the name of a folder, and none of that name exists,
                // so neither the command nor the folder within it is opened.
                return QStringLiteral("xdg-open ") + d.path() + QStringLiteral("; true");
            },
            false },
        OpenCase {
            "Url", [](const QTemporaryDir&) { return QStringLiteral("https://example.com/"); }, false }),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
