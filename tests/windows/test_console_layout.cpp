// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every named control of the console where the layout puts it (px, relative
// to its frame or the window), with its caption.
#include "ConsoleFixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace {

// Each row of the table at the end becomes one test of its own, so a misplaced control fails under
// its own name and the others still run. The test finds the control in the fixture's console by
// object name and compares its geometry, then its caption if the row has one. The name serves as
// search key, as failure text and, with its parentheses replaced, as test name, so it must be
// unique in the table.
struct Placed {
    const char* name;
    QRect rect;
    const char16_t* caption; // nullptr: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Placed. Without it a failing row would be printed as raw bytes.
void PrintTo(const Placed& p, std::ostream* os)
{
    *os << p.name;
}

class ConsoleLayoutTable : public ConsoleFixture, public ::testing::WithParamInterface<Placed> { };

TEST_P(ConsoleLayoutTable, PositionSizeAndCaption)
{
    const Placed& p = GetParam();
    auto* w = console->findChild<QWidget*>(QString::fromLatin1(p.name));
    ASSERT_TRUE(w) << p.name;
    // QWidget::geometry() is relative to the parent, so a row for a control inside a frame counts
    // from that frame's corner and not from the window's.
    EXPECT_EQ(w->geometry(), p.rect);
    // Only nullptr skips the caption. An empty string is still compared, so the row of Label2(0)
    // demands a label without text.
    if (!p.caption)
        return;
    const QString caption = QString::fromUtf16(p.caption);
    // Stays empty for a widget that is no button, label or group box, so a row giving such a
    // widget a caption fails.
    QString shown;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        shown = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        shown = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        shown = g->title();
    EXPECT_EQ(shown, caption);
}

// Both Frame1 rows have the same rectangle because the two frames lie on top of each other. The
// List2 rows overlap on purpose too: 13 px apart, list 4 starts at 6 + 4 * 13 = 58.
INSTANTIATE_TEST_SUITE_P(Console, ConsoleLayoutTable,
    ::testing::Values(Placed { "Frame1(1)", { 2, -4, 133, 175 }, nullptr },
        Placed { "Frame1(0)", { 2, -4, 133, 175 }, nullptr },
        Placed { "Check1", { 142, 5, 85, 25 }, u"表示消去" },
        Placed { "Command2(0)", { 138, 33, 43, 50 }, u"データ戻し" },
        Placed { "Command2(1)", { 182, 33, 46, 50 }, u"データ送り" },
        Placed { "grpM_Tape", { 139, 84, 86, 85 }, u"音合使用不可" },
        Placed { "Frame2", { 231, 4, 113, 48 }, u"バックライト" },
        Placed { "Frame6", { 230, 52, 115, 94 }, nullptr },
        Placed { "Command4", { 230, 150, 56, 20 }, u"設定..." },
        Placed { "Command8", { 286, 150, 58, 20 }, u"ﾊﾞｰｼﾞｮﾝ" },
        Placed { "Check4", { 329, 3, 22, 20 }, u">>" },
        Placed { "Label4", { 358, 9, 90, 15 }, u"整理券プレビュー" },
        Placed { "picSeirikenPrev", { 361, 26, 220, 93 }, nullptr },
        Placed { "Combo1", { 362, 144, 200, 20 }, nullptr },
        Placed { "cmdTapeBack", { 5, 15, 39, 46 }, u"戻し" },
        Placed { "cmdTapeNext", { 44, 15, 38, 46 }, u"送り" },
        Placed { "cmdTapeStop", { 5, 62, 39, 20 }, u"■" },
        Placed { "cmdTapeSet", { 44, 62, 38, 20 }, u"調整" },
        Placed { "Option4(0)", { 5, 22, 34, 22 }, u"OFF" },
        Placed { "Option4(1)", { 41, 22, 34, 22 }, u"ON1" },
        Placed { "Option4(2)", { 76, 22, 34, 22 }, u"ON2" },
        Placed { "Label3(0)", { 4, 10, 65, 14 }, u"ｽｸﾛｰﾙ速度" },
        Placed { "Label1(0)", { 70, 9, 38, 16 }, u"1" }, Placed { "HScroll1(0)", { 8, 27, 96, 12 }, nullptr },
        Placed { "Label3(1)", { 4, 43, 64, 14 }, u"ｽｸﾛｰﾙ間隔" },
        Placed { "Label1(1)", { 70, 41, 38, 16 }, u"0" },
        Placed { "HScroll1(1)", { 9, 60, 94, 12 }, nullptr },
        Placed { "Check2", { 7, 75, 101, 18 }, u"深夜料金" },
        Placed { "Label9", { 17, 11, 103, 22 }, nullptr }, Placed { "Label2(0)", { 15, 12, 54, 21 }, u"" },
        Placed { "Label2(1)", { 75, 12, 10, 10 }, u"-" }, Placed { "Label2(2)", { 86, 12, 31, 18 }, u"" },
        Placed { "CommandButton1(7)", { 22, 38, 30, 26 }, u"7" },
        Placed { "CommandButton1(9)", { 86, 38, 30, 26 }, u"9" },
        Placed { "CommandButton1(5)", { 54, 65, 30, 26 }, u"5" },
        Placed { "CommandButton1(1)", { 22, 93, 30, 26 }, u"1" },
        Placed { "CommandButton1(0)", { 22, 121, 30, 27 }, u"0" },
        Placed { "CommandButton1(10)", { 54, 121, 30, 26 }, u"系統" },
        Placed { "CommandButton1(11)", { 86, 121, 30, 26 }, u"区間" },
        Placed { "Command1(1)", { 22, 150, 92, 21 }, u"リセット" },
        Placed { "List3(0)", { 82, 61, 15, 21 }, nullptr },
        Placed { "List3(2)", { 114, 61, 15, 21 }, nullptr },
        Placed { "Command1(0)", { 7, 97, 123, 21 }, u"リセット" },
        Placed { "Picture1", { 71, 55, 11, 31 }, nullptr }, Placed { "List2(0)", { 6, 61, 31, 21 }, nullptr },
        Placed { "List2(4)", { 58, 61, 31, 21 }, nullptr }, Placed { "Label7", { 95, 47, 24, 16 }, u"区間" },
        Placed { "Label6", { 16, 47, 47, 16 }, u"系　統" },
        Placed { "Label5", { 15, 17, 102, 25 }, u"系統設定" }),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so Frame1(1)
        // becomes Frame1_1_. Any other punctuation in a new row's name would need replacing here
        // as well.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '(' || c == ')')
                c = '_';
        return name;
    });

} // namespace
