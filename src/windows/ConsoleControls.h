// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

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
class QWidget;
class SeirikenPreview;

// The console's named controls: the console and its parts (the keypad, the
// digit lists, the sliders, the preview pane, its keys, its Tab order, its
// view of the program for the fare operation) reach them; nothing else
// does. Arrays are indexed as the controls' indexes.
struct ConsoleControls {
    QWidget* console = nullptr; // the window they lie in

    // --- Input frames: Frame1(1) keypad mode, Frame1(0) list mode --------
    std::array<QFrame*, 2> Frame1 {};

    // Keypad mode (inside Frame1(1)).
    QLabel* Label9 = nullptr; // box around the readout
    std::array<QLabel*, 3> Label2 {}; // route, "-", section
    std::array<QPushButton*, 12> CommandButton1 {}; // 0..9 digits, 10 "系統", 11 "区間"
    // "リセット": Command1(1) in the keypad frame, Command1(0) in the list frame.
    std::array<QPushButton*, 2> Command1 {};

    // List mode (inside Frame1(0)).
    std::array<QListWidget*, 3> List3 {}; // section digits, hundreds in List3(0)
    std::array<QListWidget*, 5> List2 {}; // route digits, most significant in List2(0)
    QLabel* Picture1 = nullptr; // black block between route and section
    QLabel* Label5 = nullptr; // "系統設定"
    QLabel* Label6 = nullptr; // "系　統"
    QLabel* Label7 = nullptr; // "区間"

    // --- Operation ----------------------------------------------------------
    // Check1, Option4 and Check4 are named as a check box and option buttons
    // are named, but are push buttons that stay down (graphical toggles).
    QPushButton* Check1 = nullptr; // "表示消去", a toggle
    std::array<QPushButton*, 2> Command2 {}; // "データ戻し", "データ送り"

    // Broadcast frame and its buttons.
    QGroupBox* grpM_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr; // "戻し"
    QPushButton* cmdTapeNext = nullptr; // "送り"
    QPushButton* cmdTapeStop = nullptr; // "■"
    QPushButton* cmdTapeSet = nullptr; // "調整"

    // Backlight: graphical option buttons "OFF", "ON1", "ON2".
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 3> Option4 {}; // push buttons, one down at a time

    // Stop-name scrolling and the late-night fare.
    QFrame* Frame6 = nullptr;
    std::array<QLabel*, 2> Label3 {}; // "ｽｸﾛｰﾙ速度", "ｽｸﾛｰﾙ間隔"
    std::array<QLabel*, 2> Label1 {}; // the sliders' readouts
    std::array<QScrollBar*, 2> HScroll1 {}; // 2000..1 and 3000..0, left to right
    QCheckBox* Check2 = nullptr; // "深夜料金"

    QPushButton* Command4 = nullptr; // "設定..."
    QPushButton* Command8 = nullptr; // "ﾊﾞｰｼﾞｮﾝ"

    // --- Ticket preview pane (x >= 358 px, shown by widening the window) ---
    QPushButton* Check4 = nullptr; // ">>" / "<<", a push button that stays down
    QLabel* Label4 = nullptr; // "整理券プレビュー"
    SeirikenPreview* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr; // company names of the ticket plugin
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr; // "コピー(&C)"
};
