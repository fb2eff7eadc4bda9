// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The enabling rules and the choices of files, folders and colours.
#include "windows/options/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>

#include "controls/M_Degit.h"
#include "platform/dialogs/CompanionDialogs.h"
#include "settings/mdlIniIo.h"

namespace {
void openWithDesktop(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// The function-local static holds one opener for the whole program, shared by all frmOption
// objects. It is returned by reference so that setFolderOpener can assign through it and
// Command10_Click calls whatever was set last.
frmOption::FolderOpener& folderOpener()
{
    static frmOption::FolderOpener opener = &openWithDesktop;
    return opener;
}

// Joins file dialog filters into one string: a NUL ends each part and one more NUL ends the list,
// so u"a", u"b" becomes a, NUL, b, NUL, NUL (five characters). Parts go in pairs, a label and then
// its pattern.
QString nulList(std::initializer_list<const char16_t*> parts)
{
    QString text;
    for (const char16_t* part : parts)
        text += QString::fromUtf16(part) + QChar(0);
    return text + QChar(0);
}
} // namespace

void frmOption::setFolderOpener(FolderOpener opener)
{
    folderOpener() = opener ? opener : &openWithDesktop;
}

void frmOption::connectRules()
{
    // When a selection moves, the button losing it toggles too; testing on runs the handler once,
    // for the button gained.
    for (int i = 0; i < 6; ++i)
        connect(Option1[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(Option5[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                Option5_Click(i);
        });

    // Each rule follows its check box's state, so it holds however the value
    // was set (a click, the settings load, a test).
    connect(Check1, &QCheckBox::toggled, Frame3, &QWidget::setEnabled);
    connect(Check3[0], &QCheckBox::toggled, this, [this](bool on) {
        Combo4[0]->setEnabled(on);
        Check3[4]->setEnabled(on);
    });
    connect(Check3[1], &QCheckBox::toggled, Combo4[1], &QWidget::setEnabled);
    connect(Check3[2], &QCheckBox::toggled, Combo4[2], &QWidget::setEnabled);
    // This caption has two gaps, so one box rules two lists: Combo4[4] for the column and
    // Combo4[3] for the cell.
    connect(Check3[3], &QCheckBox::toggled, this, [this](bool on) {
        Combo4[3]->setEnabled(on);
        Combo4[4]->setEnabled(on);
    });
    // Clearing an option button runs nothing; selecting any of the eight
    // panel buttons shows or hides the per-state picture frames.
    for (QRadioButton* button : Option3)
        connect(button, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                applyPanelChoiceRule();
        });
    connect(chkUseSeiriPrev, &QCheckBox::toggled, this, [this](bool on) {
        for (QGroupBox* frame : { Frame10, Frame7 }) {
            frame->setEnabled(on);
            frame->setVisible(on);
        }
    });
}

void frmOption::applyPanelChoiceRule()
{
    // Option3[0] alone decides. The buttons inside the Frame6 boxes also run this rule, but they
    // have other parents and so do not clear Option3[0] or Option3[1]; the result stays the same.
    const bool individual = !Option3[0]->isChecked();
    for (QGroupBox* frame : Frame6) {
        frame->setEnabled(individual);
        frame->setVisible(individual);
    }
}

void frmOption::connectChoices()
{
    connect(Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);
    for (int i = 0; i < 2; ++i) {
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        connect(Command10[i], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    }
    // buildPage4 creates no sound row 2, so the loop passes over an empty slot.
    for (int i = 0; i < 11; ++i)
        if (cmdSelectSound[i])
            connect(cmdSelectSound[i], &QPushButton::clicked, this, [this, i] { cmdSelectSound_Click(i); });
    for (int k = 0; k < 3; ++k)
        connect(Command6[k], &QPushButton::clicked, this, [this, k] { Command6_Click(k); });
    for (ColourButton* button : Command5)
        connect(button, &QPushButton::clicked, this, [this, button] { GetBtnColor(button); });
    // These three colours feed M_Degit1, so the preview is refreshed after the dialog; after a
    // cancel it just gets the same colours again.
    for (ColourButton* button : Command8)
        connect(button, &QPushButton::clicked, this, [this, button] {
            GetBtnColor(button);
            refreshPreview();
        });
    for (ColourButton* button : Command9)
        connect(button, &QPushButton::clicked, this, [this, button] { GetBtnColor(button); });
    connect(Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
    connect(Command7, &QPushButton::clicked, this, &frmOption::Command7_Click);
}

QString frmOption::GetPathString(const QString&)
{
    return Kv3FolderDlg(this, QStringLiteral("フォルダーを選択してください"));
}

void frmOption::Command3_Click(int index)
{
    if (index < 0 || index >= 2)
        return;
    const QString folder = GetPathString(Text2[index]->text());
    if (!folder.isEmpty())
        Text2[index]->setText(folder);
}

void frmOption::Command10_Click(int index)
{
    if (index < 0 || index >= 2)
        return;
    // Only an existing folder is handed to the file manager: a file or any
    // other text would be opened (or run) by whatever handles it.
    const QString text = Text2[index]->text();
    // Trimming serves this test alone; the path below is used as typed, blanks included.
    if (text.trimmed().isEmpty())
        return;
    const QFileInfo folder(text);
    if (!folder.isDir())
        return;
    // A relative entry is resolved against the current directory and its . and .. steps are
    // removed before the opener gets it.
    folderOpener()(QDir::cleanPath(folder.absoluteFilePath()));
}

// The index is shared by the button and its text box, and both arrays skip 2, hence the null test
// beside the range.
void frmOption::cmdSelectSound_Click(int index)
{
    if (index < 0 || index >= 11 || !txtSelectSound[index])
        return;
    const QString file = Kv3FileDlg(this, 0,
        nulList({ u"Waveサウンド(*.wav)", u"*.wav", u"MP3サウンド(*.mp3)", u"*.mp3", u"MIDIシーケンス(*.mid)",
            u"*.mid" }),
        QString(), QStringLiteral("サウンドの選択"));
    if (!file.isEmpty())
        txtSelectSound[index]->setText(file);
}

void frmOption::Command6_Click(int index)
{
    if (index < 0 || index >= 3)
        return;
    const QString file = Kv3FileDlg(this, 0,
        nulList(
            { u"ビットマップ(*.bmp)", u"*.bmp", u"GIF画像(*.gif)", u"*.gif", u"JPEG画像(*.jpg)", u"*.jpg" }),
        QString(), QStringLiteral("パネル画像の選択"));
    if (!file.isEmpty())
        txtSelectPanel[index]->setText(file);
}

void frmOption::GetBtnColor(ColourButton* button)
{
    if (!button)
        return;
    // The dialog works on a copy, and the button changes only on a nonzero result, so a zero
    // result leaves its colour alone.
    quint32 colour = button->BackColor();
    // The colour dialog keeps the record's custom colours up to date.
    if (Kv3ChooseColor(this, colour, mdlIniIo::Record().CustomColors) != 0)
        button->setBackColor(colour);
}

// Command8 holds the background, unlit and lit text colours in that order. The buttons are the
// source and M_Degit1 just mirrors them, so code that sets a Command8 colour must call this as
// well.
void frmOption::refreshPreview()
{
    M_Degit1->setBackColor(Command8[0]->BackColor());
    M_Degit1->setBaseForeColor(Command8[1]->BackColor());
    M_Degit1->setDegitForeColor(Command8[2]->BackColor());
}
