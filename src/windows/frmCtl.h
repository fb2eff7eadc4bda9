// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/ConsoleModel.h"
#include "windows/ConsoleLayout.h"

#include <QWidget>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QSessionManager;

class ConsoleBroadcastIo;
struct ConsoleControls;
class ConsoleFareIo;
class FareOperation;
class SeirikenPreview;
namespace ConsoleKeys {
class Dispatcher;
}

// "集中操作盤": the operator console, the only window that operates the
// display and the only one that ends the program. It shows its model and
// drives it; its named controls are its own (ConsoleControls), which only its
// parts reach.
class frmCtl : public QWidget {
public:
    explicit frmCtl(QWidget* parent = nullptr);
    ~frmCtl() override;

    // Client sizes (px); the window manager adds its own frame.
    static constexpr int kDesignedWidth = 353;
    static constexpr int kOpenWidth = ConsoleLayout::windowWidth(true); // preview pane open
    static constexpr int kHeight = 173;

    // --- Public operations --------------------------------------------------
    // Load step: the panel's caption, the keypad key shapes, the speech
    // component. Runs once; showing the console runs it if nobody did.
    void Form_Load();
    // Puts stop n (row 1..301) on the panel and into the ticket preview.
    void DispData(int stop);
    // Draws the current stop's ticket again (a new plugin was chosen); does
    // nothing before a route is set or while the display is erased.
    void refreshTicketPreview();
    // The preview takes the size of the plugin's ticket and the company list
    // its companies; nothing when the path is empty or not a valid plugin.
    void takeTicketPlugin(const QString& path);
    // Backlight 0 OFF, 1 ON1, 2 ON2; also the click of Option4(index).
    void Option4_Click(int index);
    // The backlight state: the index of the selected Option4 button.
    int backlightState() const;

    // The console's part of the settings file.
    struct CtrlData {
        qint16 FrameMode = 0;
        qint32 ScrollSpeed = 1;
        qint32 ScrollWait = 0;
        qint16 LateNight = 0; // 0 or 1
        qint16 PreviewOpen = 0; // 0 or 1
        qint32 CtlLeft = 0; // twips
        qint32 CtlTop = 0; // twips
    };
    CtrlData GetCtrlDataInfo() const;
    void SetCtrlDataInfo(const CtrlData& data);

    // The click handlers, callable as the user's clicks: each tells the model
    // what the control does, carried out now or after the work under way.
    void CommandButton1_Click(int index);
    void List2_Click(int index); // by List2(index)'s selection
    void List3_Click(int index);
    void Command1_Click(int index); // route set
    void Command2_Click(int index); // step
    void Check1_Click(); // display erase, by Check1's state
    // The input frame double-clicked goes behind the other.
    void Frame1_DblClick(int index);
    // The frame in front at its turn goes behind, as double-clicked (a key's).
    void switchInputFrame();
    // The fare cells' digit settings, as a double-click on the first cell
    // opens them (one setting for all 40), once the console is free.
    void openCellDigits();
    void HScroll1_Change(int index);
    void Check4_Click();
    void Command4_Click(); // options dialog
    void Command8_Click(); // version box
    void MnuHideCopy_Click();

    // The text of the version box.
    static QString versionText();

    // What the console holds and does; its controls show it and drive it.
    ConsoleModel& model();
    // The caption a user reads on the model's control.
    QString caption(ConsoleModel::Control control) const;
    FareOperation& fareOperation();
    // The program around the console as the fare operation sees it.
    ConsoleFareIo& fareIo();
    // The keys of the console; the panel hands its key presses to it.
    ConsoleKeys::Dispatcher& keys();
    // Every control of the console in Tab order (ConsoleFocus::tabOrder).
    QList<QWidget*> tabOrder() const;

    // Runs the quit question and, on Yes, the quit sequence; false on No.
    bool QueryUnload();
    // The last step of the quit sequence; tests replace it so the process lives.
    void setEndProcess(std::function<void()> endProcess);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectHandlers();
    // The controls as the model has them.
    void showModel();
    void showFrameMode(int mode);
    void openOptions();
    void quitSequence();
    void commitDataRequest(QSessionManager& manager);

    bool loaded_ = false;
    // Set while the settings load restores the preview toggle.
    bool restoringCtrlData_ = false;
    int shownFrameMode_ = 0;
    std::function<void()> endProcess_;
    std::unique_ptr<ConsoleControls> ui_;
    std::unique_ptr<ConsoleFareIo> fareIo_;
    std::unique_ptr<ConsoleBroadcastIo> broadcastIo_;
    ConsoleModel* model_ = nullptr; // a child of the console
    ConsoleKeys::Dispatcher* keys_ = nullptr; // a child of the console
};
