// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <iostream>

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
    EXPECT_LE(label->geometry().right(), box->width()) << "the text runs off the box";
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

struct LongCase {
    const char* name;
    QString text;
};

void PrintTo(const LongCase& c, std::ostream* os)
{
    *os << c.name;
}

class MsgBoxLong : public ::testing::TestWithParam<LongCase> { };

// However long the text, the whole box and its buttons stay on the screen,
// and what is left out is the middle: the start of the message and the end
// of a path (its file name) still show.
TEST_P(MsgBoxLong, KeepsItsButtonsOnTheScreen)
{
    const QString text = GetParam().text;
    auto box = makeMsgBox(nullptr, QMessageBox::NoIcon, QStringLiteral("ミルカ"), text,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    box->show();
    QApplication::processEvents();
    const QRect screen = box->screen()->availableGeometry();
    std::cout << GetParam().name << ": box " << box->frameGeometry().width() << " x "
              << box->frameGeometry().height() << " px on " << screen.width() << " x " << screen.height()
              << '\n';
    EXPECT_TRUE(screen.contains(box->frameGeometry()))
        << box->frameGeometry().width() << " x " << box->frameGeometry().height();
    for (QAbstractButton* button : box->buttons())
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
            << button->text().toStdString();
    const QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString shown = box->text().remove(u'\n');
    EXPECT_TRUE(shown.startsWith(QString(lines).remove(u'\n').left(12)));
    EXPECT_TRUE(shown.endsWith(QString(lines).remove(u'\n').right(12)));
    // Every row fits the text's width, and the text the box (which Qt keeps
    // narrower than the screen): nothing runs off the box unseen.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    EXPECT_LE(label->geometry().right(), box->width()) << "the text runs off the box";
    const QFontMetrics metrics(label->font());
    for (const QString& row : box->text().split(u'\n'))
        EXPECT_LE(metrics.horizontalAdvance(row), label->width()) << row.left(40).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, MsgBoxLong,
    ::testing::Values(
        LongCase { "folderPath32767",
            QStringLiteral("エラー Code:76\r\n内容:フォルダーが見つかりません（/") + QString(32760, u'f')
                + QStringLiteral("/1011.hy3）。") },
        LongCase { "kanjiPath",
            QStringLiteral("設定ファイルを保存できません（") + QString(20000, u'運') + QStringLiteral("/FD40.in4）") },
        LongCase { "manyLines", QStringLiteral("書き込まれていないファイル:\n")
                + QStringList(QList<QString>(3000, QStringLiteral("/out/24.hy3"))).join(u'\n')
                + QStringLiteral("\n/out/99tp.csv") },
        LongCase { "manyLongLines",
            QStringList(QList<QString>(40, QString(3000, u'p'))).join(QStringLiteral("\r\n")) + QStringLiteral("end") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MsgBox, DefaultButton)
{
    auto box = makeMsgBox(nullptr, QMessageBox::Question, QStringLiteral("ミルカの終了確認"),
        QStringLiteral("ミルカを終了しますか？"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
}

} // namespace

// Unattended, a box tells its text and is answered by its default button, or
// its first, without waiting for anybody.
TEST(MsgBox, UnattendedTellsAndAnswersAtOnce)
{
    QStringList told;
    setUnattendedBoxes([&told](const QString& title, const QString& text) { told << title + u'|' + text; });
    EXPECT_EQ(MsgBox(nullptr, QMessageBox::Question, QStringLiteral("終了"), QStringLiteral("終了しますか？"),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
        QMessageBox::No);
    EXPECT_EQ(MsgBox(nullptr, QMessageBox::NoIcon, QStringLiteral("FD40"), QStringLiteral("a\r\nb"),
                  QMessageBox::Ok | QMessageBox::Cancel),
        QMessageBox::Ok);
    setUnattendedBoxes({});
    EXPECT_EQ(told, QStringList({ QStringLiteral("終了|終了しますか？"), QStringLiteral("FD40|a\r\nb") }));
}
