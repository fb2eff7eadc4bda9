// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

#include "settings/OptionFields.h"
#include "windows/options/OptionButtons.h"

class M_Degit;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
struct SettingsRecord;

// "オプション": every option of the simulator on six pages, an editor of the
// settings in force (mdlIniIo::Record()), which every window reads. Built
// hidden soon after the windows show and never unloaded: it reopens on the
// page last shown.
class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(QWidget* parent = nullptr);
    ~frmOption() override;

    static constexpr int kWidth = 638; // client area, px
    static constexpr int kHeight = 374;

    // --- Public operations ----------------------------------------------------
    // Shows the settings in force and lets the user edit them; OK puts the
    // edited options in force (GetOptionInfo into mdlIniIo::Record(), then
    // SetProp) and closes the dialog, which is the only way out.
    void editSettings();
    // Whether a plugin was chosen ("...") in the last editing, even the one
    // already in force: the console takes it again.
    bool pluginChosen() const { return pluginChosen_; }
    // The dialog's controls into the record's option blocks (1 to 6).
    void GetOptionInfo(SettingsRecord& record) const;
    // The record's option blocks into the dialog's controls, in the table's
    // order; the plugin it names is examined (listed when it is usable).
    void SetOptionInfo(const SettingsRecord& record);
    // Applies the options in force that concern the panel's look to the panel:
    // labels, numbering, label, cell and stop-name colours, the stop-name font,
    // and the backlight state in force again.
    static void SetProp();
    // Lets the user choose the button's background colour.
    void GetBtnColor(ColourButton* button);
    // Folder choice; "" when cancelled. The initial folder is not used.
    QString GetPathString(const QString& initialFolder);
    // Fills the numbering-style list Combo2 and selects item 0.
    void AddComboItem();
    // Examines a ticket plugin: 0 when the path is empty or not a valid plugin,
    // 2 when accepted (abilities listed, notes shown).
    qint32 SetPlgin(QString& path);

    // Sizes the controls whose captions decide their size or place, in the
    // face they are drawn in. The dialog does it when it first shows, so that
    // the start-up need not load the faces; once done, later calls do nothing.
    void fitCaptions();

    // The page in front (0..5) and the sound sub-page in front (0..1).
    int currentPage() const;
    int currentSoundPage() const;

    // The click steps, callable as the user's clicks.
    void Option1_Click(int index);
    void Option5_Click(int index);
    void Command3_Click(int index);
    void Command10_Click(int index);
    void cmdSelectSound_Click(int index);
    void Command6_Click(int index);
    void Command1_Click();
    void Command11_Click();
    void Command7_Click();
    void Command4_Click();

    // Sets an option button to selected or not selected, also clearing it
    // when it is the selected one of its group (the toolkit itself never
    // clears the selected button of a group).
    static void setOptionValue(QAbstractButton* button, bool selected);

    // Opens a folder in the file manager; anything that is not an existing
    // folder is ignored. Tests replace the opener.
    using FolderOpener = void (*)(const QString& folder);
    static void setFolderOpener(FolderOpener opener);

public slots:
    void reject() override; // no cancel: Esc does nothing

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The named controls, addressed by the controls' indexes (unused indexes
    // stay null).
    // --- The dialog -----------------------------------------------------------
    std::array<PageButton*, 6> Option1 {}; // page buttons down the left side
    std::array<QGroupBox*, 6> Frame1 {}; // the six pages, stacked at (97, 5)
    QPushButton* Command4 = nullptr; // "OK"

    // --- Page 0: data folders -------------------------------------------------
    std::array<QLabel*, 2> Label3 {};
    std::array<QLineEdit*, 2> Text2 {}; // fare-data folder, broadcast-data folder
    std::array<QPushButton*, 2> Command3 {}; // "..." folder choice
    std::array<QPushButton*, 2> Command10 {}; // open the folder in the file manager

    // --- Page 1: ticket-number labels and panel pictures ----------------------
    QCheckBox* Check1 = nullptr; // "整理券番号自動表示機能を使用"
    QGroupBox* Frame3 = nullptr; // enabled exactly while Check1 is checked
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> Label4 {}; // 1..5
    std::array<ColourButton*, 3> Command5 {}; // label colour for OFF / ON1 / ON2
    QComboBox* Combo2 = nullptr; // numbering style 0..11
    QCheckBox* Check2 = nullptr; // zero fill
    QGroupBox* Frame4 = nullptr; // "本体パネル"
    // 0 automatic, 1 individual; OFF: 7 built-in, 6 user; ON1: 3 built-in,
    // 2 user; ON2: 4 built-in, 5 user.
    std::array<QRadioButton*, 8> Option3 {};
    std::array<QGroupBox*, 3> Frame6 {}; // per-state picture choice, shown while individual
    std::array<QLineEdit*, 3> txtSelectPanel {};
    std::array<QPushButton*, 3> Command6 {}; // "..." picture choice
    std::array<QLabel*, 2> Label5 {}; // 1
    QLabel* Label12 = nullptr; // yellow marker bar

    // --- Page 2: digit parts and information digits ---------------------------
    std::array<QGroupBox*, 2> Frame5 {};
    std::array<QLabel*, 4> Label6 {};
    std::array<ColourButton*, 3> Command8 {}; // digit background, unlit, lit
    M_Degit* M_Degit1 = nullptr; // preview of the three colours
    std::array<QCheckBox*, 5> Check3 {}; // stop order, ticket number, route, data column, from zero
    std::array<QComboBox*, 5> Combo4 {}; // cells 1..40 (0..3), data column 1..150 (4)
    QLabel* Label7 = nullptr;

    // --- Page 3: stop-name display --------------------------------------------
    std::array<QLabel*, 2> Label8 {};
    std::array<ColourButton*, 2> Command9 {}; // background, text
    QLabel* Label9 = nullptr;
    QComboBox* Combo3 = nullptr; // font mode 0..4, none selected as designed
    QCheckBox* Check4 = nullptr; // bold

    // --- Page 4: sounds -------------------------------------------------------
    std::array<QLabel*, 12> Label1 {}; // 0..5, 7, 9..11
    std::array<QLineEdit*, 11> txtSelectSound {}; // 0, 1, 3..10 (no 2)
    std::array<QPushButton*, 11> cmdSelectSound {};
    std::array<PageButton*, 2> Option5 {}; // sub-page buttons
    std::array<QGroupBox*, 2> Frame2 {}; // 0 pre-broadcast, 1 step
    QGroupBox* Frame8 = nullptr; // step "再生方法"
    QGroupBox* Frame9 = nullptr; // pre-broadcast "再生方法"
    std::array<QRadioButton*, 2> Option6 {}; // step sound: 0 wait for its end, 1 not
    std::array<QRadioButton*, 2> Option7 {}; // pre-broadcast sound: 0 wait, 1 not
    // 0 step sound always, 1 by data column; 2 pre-broadcast always, 3 by flag.
    std::array<QRadioButton*, 4> Option2 {};
    QComboBox* Combo1 = nullptr; // data column 1..150 of the step sound

    // --- Page 5: ticket preview -----------------------------------------------
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr; // "整理券プラグイン設定"
    QLabel* Label2 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr; // plugin file
    QPushButton* Command1 = nullptr; // "..." plugin choice
    CrossButton* Command11 = nullptr; // clears the plugin
    QLabel* Label11 = nullptr;
    QListWidget* List1 = nullptr; // the plugin's abilities
    QLabel* Label13 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr; // the plugin's notes, read-only
    QGroupBox* Frame7 = nullptr; // date setting
    std::array<QRadioButton*, 3> Option4 {}; // ticket date: at print, kept from route set, fixed
    QLabel* Label14 = nullptr;
    QLabel* Label10 = nullptr; // the fixed date, yyyy/mm/dd
    QPushButton* Command7 = nullptr; // "日付選択..."

    qint32 examinePlugin(const QString& path, bool notesNow);
    // Notes of the plugin examined while hidden, shown with the dialog.
    std::optional<QString> pendingNotes_;

    void buildDialog();
    void groupOptions();
    void buildPage0(QWidget* page);
    void buildPage1(QWidget* page);
    void buildPage2(QWidget* page);
    void buildPage3(QWidget* page);
    void buildPage4(QWidget* page);
    void buildPage5(QWidget* page);
    void connectRules();
    void connectChoices();
    void Form_Load();
    void refreshPreview();
    void applyPanelChoiceRule();

    bool captionsFitted_ = false;
    bool accessibleNamed_ = false;
    bool pluginChosen_ = false;
};
