// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QRegion>
#include <QString>
#include <QtGlobal>

// Where the console's controls sit, in client px (frame-relative inside a
// frame), and the few numbers computed from them.
namespace ConsoleLayout {

// Top level.
constexpr QRect kFrame1 { 2, -4, 133, 175 };
constexpr QRect kCheck1 { 142, 5, 85, 25 };
constexpr QRect kCommand2[2] { { 138, 33, 43, 50 }, { 182, 33, 46, 50 } };
constexpr QRect kGrpM_Tape { 139, 84, 86, 85 };
constexpr QRect kFrame2 { 231, 4, 113, 48 };
constexpr QRect kFrame6 { 230, 52, 115, 94 };
constexpr QRect kCommand4 { 230, 150, 56, 20 };
constexpr QRect kCommand8 { 286, 150, 58, 20 };
constexpr QRect kCheck4 { 329, 3, 22, 20 };
constexpr QRect kLabel4 { 358, 9, 90, 15 };
constexpr QRect kPicSeirikenPrev { 361, 26, 220, 93 };
constexpr QRect kCombo1 { 362, 144, 200, 20 };

// Inside grpM_Tape.
constexpr QRect kCmdTapeBack { 5, 15, 39, 46 };
constexpr QRect kCmdTapeNext { 44, 15, 38, 46 };
constexpr QRect kCmdTapeStop { 5, 62, 39, 20 };
constexpr QRect kCmdTapeSet { 44, 62, 38, 20 };

// Inside Frame2: OFF, ON1, ON2.
constexpr QRect kOption4[3] { { 5, 22, 34, 22 }, { 41, 22, 34, 22 }, { 76, 22, 34, 22 } };

// Inside Frame6.
constexpr QRect kLabel3[2] { { 4, 10, 65, 14 }, { 4, 43, 64, 14 } };
constexpr QRect kLabel1[2] { { 70, 9, 38, 16 }, { 70, 41, 38, 16 } };
constexpr QRect kHScroll1[2] { { 8, 27, 96, 12 }, { 9, 60, 94, 12 } };
constexpr QRect kCheck2 { 7, 75, 101, 18 };
// Slider ranges: the left end holds the larger value.
constexpr int kSliderLeftValue[2] { 2000, 3000 };
constexpr int kSliderRightValue[2] { 1, 0 };

// Inside Frame1(1), keypad mode.
constexpr QRect kLabel9 { 17, 11, 103, 22 };
constexpr QRect kLabel2[3] { { 15, 12, 54, 21 }, { 75, 12, 10, 10 }, { 86, 12, 31, 18 } };
constexpr QRect kCommand1Keypad { 22, 150, 92, 21 };
// Key i of the keypad; its index is its value (10 "系統", 11 "区間").
QRect keyRect(int index);
// The visible part of every key: (2, 2) to (28, 25) with a 2 x 2 px corner
// ellipse, so a 26 x 23 px face with slightly rounded corners.
QRegion keyRegion();

// Inside Frame1(0), list mode.
constexpr QRect kLabel5 { 15, 17, 102, 25 };
constexpr QRect kLabel6 { 16, 47, 47, 16 };
constexpr QRect kLabel7 { 95, 47, 24, 16 };
constexpr QRect kPicture1 { 71, 55, 11, 31 };
constexpr QRect kCommand1List { 7, 97, 123, 21 };
QRect routeListRect(int k); // List2(k), k 0..4
QRect sectionListRect(int k); // List3(k), k 0..2

// Client width for the preview toggle's state.
constexpr int windowWidth(bool previewOpen)
{
    return previewOpen ? 600 : 359;
}

// The left edge (px) that keeps the console on its screen when the preview
// toggle changes its outer width from oldWidth to newWidth. A console at (or
// past) the screen's right edge stays at that edge, so the pane opens to the
// left; any other keeps its left edge unless the pane would leave the screen.
// screenRight is one past the last column; never left of screenLeft.
int keptLeft(int left, int oldWidth, int newWidth, int screenLeft, int screenRight);

} // namespace ConsoleLayout
