// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct BoxCase {
    const char* name;
    const char16_t* text;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class MsgBoxLines : public ::testing::TestWithParam<BoxCase> { };

// Every line of the message stays whole: the text is at least as wide as its
// longest line, and no CR is left to show as a stray character.
TEST_P(MsgBoxLines, KeepsEachLineWhole)
{
    const QString text = QString::fromUtf16(GetParam().text);
    auto box = makeMsgBox(nullptr, QMessageBox::Critical, QStringLiteral("エラー"), text);
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    EXPECT_FALSE(box->text().contains(u'\r'));
    EXPECT_EQ(box->text(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : box->text().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    EXPECT_GE(label->width(), widest);
    EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
}

INSTANTIATE_TEST_SUITE_P(Messages, MsgBoxLines,
    ::testing::Values(BoxCase { "backlight481",
                          u"エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では"
                          u"扱えません。" },
        BoxCase { "backlight7",
            u"エラーです。\r\n\r\nエラーコード：7　内部的なエラーです。ルクミへ報告してください。エラー場所："
            u"frmCtl."
            u"Option4_Click()" },
        BoxCase { "short", u"ミルカを終了しますか？" }),
    [](const auto& info) { return std::string(info.param.name); });

// A line longer than the screen wraps rather than pushing the box off it.
TEST(MsgBox, OverlongLineStaysOnTheScreen)
{
    auto box = makeMsgBox(nullptr, QMessageBox::NoIcon, QStringLiteral("ミルカ"), QString(400, u'あ'));
    box->show();
    QApplication::processEvents();
    EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
}

TEST(MsgBox, DefaultButton)
{
    auto box = makeMsgBox(nullptr, QMessageBox::Question, QStringLiteral("ミルカの終了確認"),
        QStringLiteral("ミルカを終了しますか？"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
}

} // namespace
