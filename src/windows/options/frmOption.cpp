// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/options/frmOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/M_Degit.h"
#include "platform/gui/FontMap.h"
#include "settings/mdlIniIo.h"
#include "windows/AccessibleNames.h"
#include "windows/DesignedStyle.h"
#include "windows/options/OptionWidgets.h"

using namespace OptionWidgets;

namespace {
// Assembles the options dialog and runs it from opening to OK. The constructor builds six pages
// stacked at one spot, groups the option buttons, connects the rules and then fills the lists; the
// page buttons later swap which page is shown. editSettings copies the settings in force into the
// controls and blocks in exec until Command4_Click copies them back, applies them and hides the
// dialog. Hiding destroys nothing, so the page choice and the one-time work of showEvent last from
// one opening to the next.
constexpr int kStopNamePage = 3;

// A row's index is also the index into Option1 and Frame1 and the value of kStopNamePage, so
// moving a row means moving its buildPage call too.
struct PageTab {
    const char16_t* button;
    int y;
    const char16_t* frame;
};
// Captions keep their ideographic spaces: they break the text into lines.
constexpr std::array<PageTab, 6> kPages { {
    { u"運賃データと　放送用データ", 3, u"運賃データと放送用データ" },
    { u"パネルと整理券番号表示", 60, u"パネルと整理券番号表示" },
    { u"デジタル部品と情報用数字", 116, u"デジタル部品と情報用数字" },
    { u"停名の設定", 172, u"停名の設定" },
    { u"サウンド", 228, u"サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）" },
    { u"　　整理券　　　プレビュー", 284, u"整理券プレビュー" },
} };
} // namespace

frmOption::frmOption(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    // 9 pt at 96 dpi: the captions were laid out for 12 px text.
    QFont face(substituteFace(QStringLiteral("ＭＳ Ｐゴシック")));
    face.setPixelSize(12);
    setFont(face);
    // The designed face is 0xC0C0C0, with disabled captions readable on it.
    setPalette(DesignedStyle::designedPalette());
    setAutoFillBackground(true);
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);
    // The controls have to exist before they are connected. The initial selections are made in
    // here as well, so they pass before connectRules and connectChoices have run.
    buildDialog();
    DesignedStyle::apply(this);
    connectRules();
    connectChoices();
    Form_Load();
}

frmOption::~frmOption() = default;

void frmOption::buildDialog()
{
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new PageButton(QString::fromUtf16(kPages[i].button), this);
        Option1[i]->setObjectName(indexed("Option1", i));
        Option1[i]->setGeometry(6, kPages[i].y, 83, 56);
        Frame1[i] = frame(this, indexed("Frame1", i), 97, 5, 533, 333, QString::fromUtf16(kPages[i].frame));
    }
    buildPage0(Frame1[0]);
    buildPage1(Frame1[1]);
    buildPage2(Frame1[2]);
    buildPage3(Frame1[3]);
    buildPage4(Frame1[4]);
    buildPage5(Frame1[5]);

    Command4 = button(this, QStringLiteral("Command4"), 533, 343, 92, 25, QStringLiteral("OK"));
    Command4->setDefault(true);

    groupOptions();
    // Starts at 1 because page 0 stays in front, matching the initial selection of Option1[0].
    for (int i = 1; i < 6; ++i)
        Frame1[i]->hide();
}

void frmOption::groupOptions()
{
    // One group per container, as the dialog's option buttons work. The
    // toolkit's own grouping would take in the buttons of nested frames too.
    const auto group = [this](std::initializer_list<QAbstractButton*> buttons) {
        // The dialog owns the group and no pointer is kept; setOptionValue finds it again through
        // the button.
        auto* g = new QButtonGroup(this);
        for (QAbstractButton* b : buttons)
            g->addButton(b);
    };
    group({ Option1[0], Option1[1], Option1[2], Option1[3], Option1[4], Option1[5] });
    group({ Option5[0], Option5[1] });
    group({ Option3[0], Option3[1] });
    group({ Option3[7], Option3[6] });
    group({ Option3[3], Option3[2] });
    group({ Option3[4], Option3[5] });
    group({ Option6[0], Option6[1] });
    group({ Option2[0], Option2[1] });
    group({ Option7[0], Option7[1] });
    group({ Option2[2], Option2[3] });
    group({ Option4[0], Option4[1], Option4[2] });

    // The designed selections.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*> { Option1[0], Option5[1], Option3[0],
             Option3[7], Option3[3], Option3[4], Option6[1], Option2[0], Option7[0], Option2[2], Option4[0] })
        b->setChecked(true);
}

void frmOption::Form_Load()
{
    M_Degit1->setDegitSize(0);
    // A list at a time: item by item takes twice as long.
    const auto numbers = [](int last) {
        // Item i holds the number i + 1, so numbers(3) gives 1, 2, 3 and index 0 stands for 1.
        QStringList items;
        for (int i = 1; i <= last; ++i)
            items << QString::number(i);
        return items;
    };
    const QStringList cells = numbers(OptionFields::kCellItems);
    for (int k = 0; k < 4; ++k) {
        Combo4[k]->addItems(cells);
        Combo4[k]->setCurrentIndex(0);
    }
    const QStringList columns = numbers(OptionFields::kColumnItems);
    Combo1->addItems(columns);
    Combo4[4]->addItems(columns);
    Combo1->setCurrentIndex(0);
    Combo4[4]->setCurrentIndex(0);
    AddComboItem();
    Label10->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // This panel has no stop-name display to set up.
    Option1[kStopNamePage]->setEnabled(false);
}

// Items are appended without clearing the list, so a second call would double them. An item's
// index is its style number, which makes the order of the table binding.
void frmOption::AddComboItem()
{
    static constexpr std::array<const char16_t*, 12> kStyles {
        u"1,2,3...",
        u"0,1,2...",
        u"「なし」、1,2...",
        u"「なし」、2,3...",
        u"「無券」、1,2...",
        u"「無券」、2,3...",
        u"「券なし」、1,2...",
        u"「券なし」、2,3...",
        u"「券無し」、1,2...",
        u"「券無し」、2,3...",
        u"(無地)、1,2...",
        u"(無地)、2,3...",
    };
    // Each style ends where forty entries are used up: a text followed by 1 to 39 makes forty, and
    // so does a text followed by 2 to 40.
    static constexpr std::array<int, 12> kLast { 40, 39, 39, 40, 39, 40, 39, 40, 39, 40, 39, 40 };
    static_assert(kStyles.size() == OptionFields::kNumberingStyles);
    for (int i = 0; i < OptionFields::kNumberingStyles; ++i) {
        QString item = QString::fromUtf16(kStyles[i]) + u' ' + QString::number(kLast[i]);
        if (i == 0)
            item += QStringLiteral(" （既定の表示）");
        Combo2->addItem(item);
    }
    Combo2->setCurrentIndex(0);
}

// Asks isHidden rather than isVisible, since no child counts as visible while the dialog itself is
// hidden, yet the page left in front is still the one not hidden.
int frmOption::currentPage() const
{
    for (int i = 0; i < 6; ++i)
        if (!Frame1[i]->isHidden())
            return i;
    return 0;
}

int frmOption::currentSoundPage() const
{
    return Frame2[0]->isHidden() ? 1 : 0;
}

void frmOption::Option1_Click(int index)
{
    if (index < 0 || index >= 6)
        return;
    // A user's click has already checked the button; a call from code has not, so the selection is
    // brought in line here.
    if (!Option1[index]->isChecked())
        Option1[index]->setChecked(true);
    for (int i = 0; i < 6; ++i)
        Frame1[i]->setVisible(i == index);
    Frame1[index]->raise();
}

void frmOption::Option5_Click(int index)
{
    if (index < 0 || index >= 2)
        return;
    if (!Option5[index]->isChecked())
        Option5[index]->setChecked(true);
    Frame2[index]->show();
    // With two sub-pages, 1 - index is the other one: 0 gives 1 and 1 gives 0.
    Frame2[1 - index]->hide();
    Frame2[index]->raise();
}

void frmOption::Command4_Click()
{
    // The record has to be filled before SetProp, which reads the colours and styles from it.
    GetOptionInfo(mdlIniIo::Record());
    SetProp();
    // Hiding a dialog ends its exec loop, so this is what lets editSettings return.
    hide();
}

void frmOption::editSettings()
{
    pluginChosen_ = false;
    // Loading the controls at each opening discards whatever they held before. The dialog is
    // normally still hidden here, so plugin notes wait in pendingNotes_ until exec shows it.
    SetOptionInfo(mdlIniIo::Record());
    exec();
}

void frmOption::setOptionValue(QAbstractButton* button, bool selected)
{
    if (!button || button->isChecked() == selected)
        return;
    if (selected) {
        button->setChecked(true);
        return;
    }
    // A group never lets its selected button go by itself.
    QButtonGroup* group = button->group();
    // Either kind of exclusiveness alone would keep the selected button checked, so both are
    // lifted and then put back as they were. Clearing the selected one of two buttons thus leaves
    // neither selected.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

void frmOption::reject() { }

void frmOption::closeEvent(QCloseEvent* event)
{
    // QDialog's own handler would go on to reject(); ignoring the event keeps the dialog open on a
    // close request from the window system.
    event->ignore();
}

void frmOption::showEvent(QShowEvent* event)
{
    // The notes are dropped once placed, so later showings leave the box alone until another
    // plugin is examined while hidden.
    if (pendingNotes_) {
        txtPlginComment->setPlainText(*pendingNotes_);
        pendingNotes_.reset();
    }
    fitCaptions();
    // By the captions where they now stand.
    if (!accessibleNamed_) {
        AccessibleNames::nameControls(*this);
        accessibleNamed_ = true;
    }
    QDialog::showEvent(event);
}
