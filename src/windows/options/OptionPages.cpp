// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of pages 0 to 4, at their pixel positions inside their frames.
#include "windows/options/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/M_Degit.h"
#include "windows/options/OptionLayout.h"
#include "windows/options/OptionWidgets.h"

using namespace OptionWidgets;

namespace {
QString ideographic(int n)
{
    return QString(n, QChar(0x3000));
}
QString spaces(int n)
{
    return QString(n, QChar(u' '));
}

const QString kEllipsis = QStringLiteral("...");
} // namespace

// Each row shares one index: Command3[i] and Command10[i] are wired in connectChoices with i and
// act on Text2[i], so a row must keep the same index in all three arrays.
void frmOption::buildPage0(QWidget* page)
{
    Label3[0]
        = label(page, indexed("Label3", 0), 18, 33, QStringLiteral("運賃データ(*.hy3)のあるフォルダー："));
    Text2[0] = edit(page, indexed("Text2", 0), 31, 53, 443, 21);
    Command3[0] = button(page, indexed("Command3", 0), 476, 52, 49, 24, kEllipsis);
    Command10[0] = button(page, indexed("Command10", 0), 33, 80, 295, 26,
        QStringLiteral("上記運賃データの場所をエクスプローラで開く"));
    Label3[1] = label(
        page, indexed("Label3", 1), 19, 125, QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー："));
    Text2[1] = edit(page, indexed("Text2", 1), 32, 142, 443, 21);
    Command3[1] = button(page, indexed("Command3", 1), 477, 141, 49, 24, kEllipsis);
    Command10[1] = button(page, indexed("Command10", 1), 35, 169, 295, 26,
        QStringLiteral("上記放送用データの場所をエクスプローラで開く"));
}

// Radio buttons exclude one another within a parent, so the frames built here also form the choice
// groups: Option3[0] and [1] in Frame4, and a built-in and user pair in each Frame6 box. Moving a
// button to another parent changes what it excludes.
void frmOption::buildPage1(QWidget* page)
{
    Frame3 = frame(page, QStringLiteral("Frame3"), 9, 20, 233, 259, QString());
    // Matches Check1 unchecked: connectRules enables the frame on a toggle, and a new check box
    // sends none.
    Frame3->setEnabled(false);
    // The check box lies on the frame's top edge but is not inside it, so it
    // stays usable while the frame is disabled.
    Check1 = check(
        page, QStringLiteral("Check1"), 19, 21, QStringLiteral("整理券番号自動表示機能を使用"), 189, 14);
    Check1->setAutoFillBackground(true);
    Check1->raise();

    // The width is given but no height, so the label wraps at 219 px and fitCaptions finds its
    // height from the font in use.
    Label15 = label(Frame3, QStringLiteral("Label15"), 7, 20,
        QStringLiteral(
            "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
        219);
    Label4[1] = label(
        Frame3, indexed("Label4", 1), 10, 66, QStringLiteral("整理券番号のバックライトカラー(文字色)"));
    Label4[2] = label(Frame3, indexed("Label4", 2), 17, 84, QStringLiteral("OFF："));
    Label4[3] = label(Frame3, indexed("Label4", 3), 83, 85, QStringLiteral("ON1："));
    Label4[4] = label(Frame3, indexed("Label4", 4), 154, 85, QStringLiteral("ON2："));
    constexpr std::array<int, 3> colourX { 11, 81, 150 };
    constexpr std::array<quint32, 3> designed { 0x008000, 0x00C000, 0xC0FFC0 };
    for (int i = 0; i < 3; ++i)
        Command5[i] = colourButton(Frame3, indexed("Command5", i), colourX[i], 97, 64, 18, designed[i]);
    Label4[5] = label(Frame3, indexed("Label4", 5), 7, 123, QStringLiteral("整理券番号表示設定"));
    Combo2 = list(Frame3, QStringLiteral("Combo2"), 9, 142, 218);
    Check2 = check(
        Frame3, QStringLiteral("Check2"), 11, 178, QStringLiteral("数字が1桁の番号は頭に0を付け足す"));

    Frame4 = frame(page, QStringLiteral("Frame4"), 248, 19, 279, 260, QStringLiteral("本体パネル"));
    Option3[0] = option(
        Frame4, indexed("Option3", 0), 14, 15, QStringLiteral("内蔵しているパネルを自動で割り当てる"));
    Option3[1] = option(Frame4, indexed("Option3", 1), 14, 34, QStringLiteral("個別に設定する"));

    // One row describes a picture frame: builtIn and user are indices into Option3, geometry is in
    // Frame4's coordinates, and the points are relative to the picture frame itself.
    struct PictureFrame {
        QRect geometry;
        const char16_t* title;
        int builtIn, user;
        QPoint builtInAt, userAt, pathAt, buttonAt;
    };
    // The button numbers follow no pattern (7 and 6, 3 and 2, 4 and 5), so they are listed. With
    // Option3[0] and [1] they fill all eight slots, which connectRules needs because it connects
    // the whole array without a null test.
    const std::array<PictureFrame, 3> pictures { {
        { { 10, 56, 261, 59 }, u"バックライトOFF時の画像：", 7, 6, { 15, 15 }, { 109, 15 }, { 7, 32 },
            { 227, 31 } },
        { { 10, 121, 261, 63 }, u"ON1の画像：", 3, 2, { 16, 18 }, { 110, 18 }, { 7, 34 }, { 228, 33 } },
        { { 10, 192, 262, 60 }, u"ON2の画像：", 4, 5, { 17, 16 }, { 110, 15 }, { 7, 32 }, { 227, 32 } },
    } };
    for (int k = 0; k < 3; ++k) {
        const PictureFrame& f = pictures[k];
        QGroupBox* box = frame(Frame4, indexed("Frame6", k), f.geometry.x(), f.geometry.y(),
            f.geometry.width(), f.geometry.height(), QString::fromUtf16(f.title));
        Frame6[k] = box;
        Option3[f.builtIn] = option(
            box, indexed("Option3", f.builtIn), f.builtInAt.x(), f.builtInAt.y(), QStringLiteral("内蔵"));
        Option3[f.user] = option(
            box, indexed("Option3", f.user), f.userAt.x(), f.userAt.y(), QStringLiteral("ユーザーパネル"));
        txtSelectPanel[k] = edit(box, indexed("txtSelectPanel", k), f.pathAt.x(), f.pathAt.y(), 215, 19);
        Command6[k] = button(box, indexed("Command6", k), f.buttonAt.x(), f.buttonAt.y(), 28, 20, kEllipsis);
        // This is the state applyPanelChoiceRule gives while Option3[0] is selected; it holds
        // until a button is turned on and the rule runs.
        box->setEnabled(false);
        box->hide();
    }

    // An empty label used as a coloured band behind the start of Label5[1], which is raised below
    // so that the band does not cover its text.
    Label12 = label(page, QStringLiteral("Label12"), 28, 287, QString(), 336, 13);
    Label12->setAutoFillBackground(true);
    QPalette marker = Label12->palette();
    marker.setColor(QPalette::Window, colorFromBgr(0x00FFFF));
    Label12->setPalette(marker);
    Label5[1] = label(page, indexed("Label5", 1), 18, 288,
        QStringLiteral(
            "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分"
            "（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになります"
            "のでご注意ください。"),
        498, 35);
    Label5[1]->raise();
}

void frmOption::buildPage2(QWidget* page)
{
    Frame5[0] = frame(page, indexed("Frame5", 0), 10, 19, 514, 55,
        QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"));
    Label6[0] = label(Frame5[0], indexed("Label6", 0), 5, 30, QStringLiteral("背景色："));
    Command8[0] = colourButton(Frame5[0], indexed("Command8", 0), 47, 26, 65, 19, 0x808080);
    Label6[1] = label(Frame5[0], indexed("Label6", 1), 116, 31, QStringLiteral("未発光時の文字色："));
    Command8[1] = colourButton(Frame5[0], indexed("Command8", 1), 218, 25, 65, 19, 0x969696);
    Label6[2] = label(Frame5[0], indexed("Label6", 2), 289, 31, QStringLiteral("発光時の文字色："));
    Command8[2] = colourButton(Frame5[0], indexed("Command8", 2), 380, 27, 65, 19, 0x72D2F8);
    Label6[3] = label(Frame5[0], indexed("Label6", 3), 452, 11, QStringLiteral("プレビュー"));
    M_Degit1 = new M_Degit(Frame5[0]);
    M_Degit1->setObjectName(QStringLiteral("M_Degit1"));
    M_Degit1->setGeometry(453, 26, 52, 20);
    M_Degit1->setUserSet(false);
    M_Degit1->setValue(qint16(123));

    Frame5[1] = frame(page, indexed("Frame5", 1), 10, 83, 517, 204, QStringLiteral("情報用数字の設定"));
    QWidget* info = Frame5[1];
    const QString cells = QStringLiteral("コマ目に表示する。");
    // The run of blanks is room for Combo4[0]. It must stay one unbroken run of at least two,
    // since placeInGap finds it through captionGaps; here 6 ideographic blanks and 2 spaces make
    // one gap of 8.
    Check3[0] = check(info, indexed("Check3", 0), 19, 29,
        QStringLiteral("停留所の順番（区間・個数）を、") + ideographic(6) + spaces(2) + cells);
    Check3[4] = check(info, indexed("Check3", 4), 373, 30, QStringLiteral("0から数える"));
    Check3[1] = check(info, indexed("Check3", 1), 19, 61,
        QStringLiteral("整理券番号を、") + spaces(2) + ideographic(6) + cells);
    Check3[2] = check(info, indexed("Check3", 2), 19, 92,
        QStringLiteral("系統番号を、") + spaces(2) + ideographic(6) + cells);
    // Two gaps: 3 + 2 + 5 = 10 blanks for the column list and 2 + 6 = 8 for the cell list.
    Check3[3] = check(info, indexed("Check3", 3), 19, 126,
        QStringLiteral("データの") + ideographic(3) + spaces(2) + ideographic(5)
            + QStringLiteral("列目の値を、") + spaces(2) + ideographic(6) + cells);
    // These places are a first estimate; fitCaptions later moves the lists into the gaps as the
    // font really draws them.
    Combo4[0] = list(info, indexed("Combo4", 0), 191, 27, 55);
    Combo4[1] = list(info, indexed("Combo4", 1), 113, 60, 55);
    Combo4[2] = list(info, indexed("Combo4", 2), 102, 92, 55);
    Combo4[4] = list(info, indexed("Combo4", 4), 94, 125, 55);
    Combo4[3] = list(info, indexed("Combo4", 3), 218, 124, 55);
    // The Check3 boxes start unchecked and send no toggle for it, so the lists and Check3[4] are
    // disabled by hand to agree with the rules in connectRules.
    for (QComboBox* c : Combo4)
        c->setEnabled(false);
    Check3[4]->setEnabled(false);
    Label7 = label(info, QStringLiteral("Label7"), 18, 167,
        QStringLiteral(
            "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら"
            "情報用数字は運賃の表示よりも優先されます。"),
        490);
}

void frmOption::buildPage3(QWidget* page)
{
    Label8[0] = label(page, indexed("Label8", 0), 23, 27, QStringLiteral("背景色："));
    Command9[0] = colourButton(page, indexed("Command9", 0), 67, 23, 85, 20, 0x808080);
    Label8[1] = label(page, indexed("Label8", 1), 164, 26, QStringLiteral("文字色："));
    Command9[1] = colourButton(page, indexed("Command9", 1), 209, 22, 85, 20, 0x00FFFF);
    Label9 = label(page, QStringLiteral("Label9"), 25, 67, QStringLiteral("フォントオプション："));
    Combo3 = list(page, QStringLiteral("Combo3"), 127, 64, 251);
    static constexpr std::array<const char16_t*, 5> kFontModeNames { u"ゴシック体", u"明朝体",
        u"漢字はゴシック、それ以外は明朝", u"漢字は明朝、それ以外はゴシック",
        u"英数字はゴシック、それ以外は明朝" };
    // Ties the names to the settings' count: adding a mode in one place and not the other stops
    // the build.
    static_assert(kFontModeNames.size() == OptionFields::kFontModes);
    QStringList fontModes;
    for (const char16_t* name : kFontModeNames)
        fontModes << QString::fromUtf16(name);
    Combo3->addItems(fontModes);
    // Filling an empty combo box selects its first item; -1 takes that back, so no mode looks
    // chosen before one is set.
    Combo3->setCurrentIndex(-1);
    Check4 = check(
        page, QStringLiteral("Check4"), 135, 93, QStringLiteral("太字（表示の不具合はサポート対象外）"));
}

// Sound rows use indices 0 and 1 on the page, 7 to 10 in the step frame and 3 to 6 in the
// broadcast frame; 2 is not used. cmdSelectSound_Click relies on button and text box having the
// same index.
void frmOption::buildPage4(QWidget* page)
{
    const QString sound = QStringLiteral("系統設定時のサウンド：");
    Label1[0] = label(page, indexed("Label1", 0), 15, 21, sound);
    txtSelectSound[0] = edit(page, indexed("txtSelectSound", 0), 138, 19, 359, 19);
    cmdSelectSound[0] = button(page, indexed("cmdSelectSound", 0), 500, 18, 29, 22, kEllipsis);
    Label1[1] = label(page, indexed("Label1", 1), 17, 48, QStringLiteral("リセット時のサウンド："));
    txtSelectSound[1] = edit(page, indexed("txtSelectSound", 1), 138, 45, 359, 19);
    cmdSelectSound[1] = button(page, indexed("cmdSelectSound", 1), 500, 44, 29, 22, kEllipsis);

    // The buttons stand in reverse order of their indices: [1] spans 14 to 190 and [0] starts at
    // 191, so they touch. Each has the index of the Frame2 box with the same subject.
    Option5[1] = new PageButton(QStringLiteral("送り・戻し時のサウンド..."), page);
    Option5[1]->setObjectName(indexed("Option5", 1));
    Option5[1]->setGeometry(14, 72, 177, 25);
    Option5[0] = new PageButton(QStringLiteral("放送前のサウンド..."), page);
    Option5[0]->setObjectName(indexed("Option5", 0));
    Option5[0]->setGeometry(191, 72, 177, 25);

    // Sub-page 1: the step sound.
    QGroupBox* step = Frame2[1]
        = frame(page, indexed("Frame2", 1), 12, 102, 515, 195, QStringLiteral("送り・戻し時のサウンド"));
    Frame8 = frame(step, QStringLiteral("Frame8"), 11, 15, 492, 44, QStringLiteral("再生方法"));
    // Two lines each: the face is wider than the one these were laid out for.
    Option6[0] = option(Frame8, indexed("Option6", 0), 12, 14,
        QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"), 255, 28);
    // The width is what remains of the 492 px frame after x 271 and a 6 px margin: 215.
    Option6[1] = option(Frame8, indexed("Option6", 1), 271, 14,
        QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), 492 - 271 - 6, 28);
    Option2[0] = option(step, indexed("Option2", 0), 11, 68, QStringLiteral("常に右記のサウンドを鳴らす"));
    txtSelectSound[7] = edit(step, indexed("txtSelectSound", 7), 175, 63, 305, 19);
    cmdSelectSound[7] = button(step, indexed("cmdSelectSound", 7), 482, 62, 29, 22, kEllipsis);
    Option2[1] = option(step, indexed("Option2", 1), 11, 85,
        QStringLiteral(
            "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列の"
            "データの内容が1～3以外の場合はサウンドは鳴りません）"),
        489, 30);
    // 24 spaces and 9 ideographic blanks make the first gap, of 33, and 21 spaces the second. They
    // cut the caption into the three pieces that fitCaptions sets around Combo1, so both gaps must
    // keep at least two blanks.
    const QString column = QStringLiteral("運賃データの") + spaces(24) + ideographic(9)
        + QStringLiteral("列目") + spaces(21) + QStringLiteral("のデータが、");
    // The geometry is set directly and not through label, so no fit size is recorded and the
    // generic fitting leaves the 88 by 65 px alone; the pieces are placed inside that area.
    auto* columnLabel = new PiecedLabel(column, step);
    columnLabel->setObjectName(indexed("Label1", 2));
    columnLabel->setGeometry(11, 120, 88, 65);
    Label1[2] = columnLabel;
    Combo1 = list(step, QStringLiteral("Combo1"), 16, 141, 56);
    Combo1->raise();
    constexpr std::array<int, 3> stepY { 118, 143, 168 };
    constexpr std::array<int, 3> stepX { 167, 167, 168 };
    constexpr std::array<int, 3> stepButtonY { 117, 143, 168 };
    const std::array<QString, 3> cases { QStringLiteral("「1」の場合"), QStringLiteral("「2」の場合"),
        QStringLiteral("「3」の場合") };
    // k = 0 to 2 stands for the cases 1 to 3: sound rows 8 to 10 and labels 3 to 5.
    for (int k = 0; k < 3; ++k) {
        txtSelectSound[8 + k] = edit(step, indexed("txtSelectSound", 8 + k), stepX[k], stepY[k], 308, 19);
        cmdSelectSound[8 + k]
            = button(step, indexed("cmdSelectSound", 8 + k), 479, stepButtonY[k], 29, 22, kEllipsis);
        Label1[3 + k] = label(step, indexed("Label1", 3 + k), 107, stepY[k] + 3, cases[k]);
    }

    // Sub-page 0: the sound before a broadcast.
    QGroupBox* tape = Frame2[0] = frame(page, indexed("Frame2", 0), 12, 102, 515, 195,
        QStringLiteral(
            "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"));
    Frame9 = frame(tape, QStringLiteral("Frame9"), 17, 16, 486, 48, QStringLiteral("再生方法"));
    Option7[0] = option(Frame9, indexed("Option7", 0), 13, 15,
        QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"), 250, 30);
    Option7[1] = option(Frame9, indexed("Option7", 1), 267, 15,
        QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), 486 - 267 - 6, 30);
    Option2[2] = option(tape, indexed("Option2", 2), 8, 73, QStringLiteral("常に右記のサウンドを鳴らす"));
    txtSelectSound[3] = edit(tape, indexed("txtSelectSound", 3), 172, 68, 305, 19);
    cmdSelectSound[3] = button(tape, indexed("cmdSelectSound", 3), 479, 67, 29, 22, kEllipsis);
    Option2[3] = option(tape, indexed("Option2", 3), 8, 93,
        QStringLiteral(
            "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3"
            "以外の場合はサウンドは鳴りません）"),
        494, 25);
    // The labels have a table of their own because their offset to the text box varies: 4, 4 and 3
    // px.
    constexpr std::array<int, 3> tapeLabelY { 127, 149, 171 };
    constexpr std::array<int, 3> tapeY { 123, 145, 168 };
    constexpr std::array<int, 3> tapeButtonY { 120, 143, 166 };
    for (int k = 0; k < 3; ++k) {
        Label1[9 + k] = label(tape, indexed("Label1", 9 + k), 7, tapeLabelY[k], cases[k]);
        txtSelectSound[4 + k] = edit(tape, indexed("txtSelectSound", 4 + k), 67, tapeY[k], 409, 19);
        cmdSelectSound[4 + k]
            = button(tape, indexed("cmdSelectSound", 4 + k), 479, tapeButtonY[k], 29, 22, kEllipsis);
    }

    Label1[7] = label(page, indexed("Label1", 7), 17, 300,
        QStringLiteral(
            "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承くだ"
            "さい。"),
        416, 30);
    // Both Frame2 boxes cover the same 515 by 195 px, so one must be hidden; the step sound is the
    // sub-page shown first.
    Frame2[0]->hide();
}

void frmOption::fitCaptions()
{
    if (captionsFitted_)
        return;
    captionsFitted_ = true;
    // Sizes come first: placeInGap centres a list on the check box's height, and the test on
    // Check3[4] reads the right edge of Check3[0].
    OptionWidgets::fitCaptions(this);

    // The lists sit in the gaps of the captions, wherever the face puts them.
    placeInGap(Check3[0], 0, Combo4[0]);
    placeInGap(Check3[1], 0, Combo4[1]);
    placeInGap(Check3[2], 0, Combo4[2]);
    placeInGap(Check3[3], 0, Combo4[4]);
    placeInGap(Check3[3], 1, Combo4[3]);
    // Check3[4] moves only if it is crowded: with Check3[0] ending at 380, its 373 becomes 384.
    if (Check3[4]->x() < Check3[0]->geometry().right() + 4)
        Check3[4]->move(Check3[0]->geometry().right() + 4, Check3[4]->y());

    // Both captions must end 2 px before the text box beside them; 175 - 11 - 2 leaves 162 px, and
    // the font is narrowed if the caption needs more.
    fitCaption(Option2[0], txtSelectSound[7]->x() - Option2[0]->x() - 2);
    fitCaption(Option2[2], txtSelectSound[3]->x() - Option2[2]->x() - 2);

    // "運賃データの" above the list, "列目" beside it, "のデータが、" below.
    auto* columnLabel = static_cast<PiecedLabel*>(Label1[2]);
    const QStringList pieces = OptionLayout::captionPieces(columnLabel->text());
    const QFontMetrics metrics(columnLabel->font());
    // Combo1 and the label share a parent, so subtracting the label's y gives its own coordinates:
    // 141 - 120 = 21, and with a 14 px line in the 20 px list 3 more centre it, at 24.
    const int lineBeside = Combo1->y() - columnLabel->y() + (Combo1->height() - metrics.height()) / 2;
    // Combo1 ends at x 71 and y 160 (right() and bottom() are the last pixel inside), so the
    // second piece starts at x 63 and the third at y 43 within the label.
    columnLabel->setPieces({ { QPoint(0, 0), pieces.value(0) },
        { QPoint(Combo1->geometry().right() + 3 - columnLabel->x(), lineBeside), pieces.value(1) },
        { QPoint(0, Combo1->geometry().bottom() + 3 - columnLabel->y()), pieces.value(2) } });
}
