// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Translations.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Qt's standard buttons speak Japanese like the rest of the program.
TEST(Translations, StandardButtonsInJapanese)
{
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!folder.exists(QStringLiteral("qtbase_ja.qm")))
        GTEST_SKIP() << "Qt's Japanese translation is not installed";
    ASSERT_TRUE(installJapaneseTranslations());
    QMessageBox box(QMessageBox::Question, QStringLiteral("ミルカの終了確認"),
        QStringLiteral("ミルカを終了しますか？"), QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
}

// The calendar of the date choice names months and days in Japanese.
TEST(Translations, WidgetsTakeTheJapaneseLocale)
{
    installJapaneseTranslations();
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().language(), QLocale::Japanese);
    EXPECT_EQ(calendar.locale().standaloneMonthName(12), QStringLiteral("12月"));
}

} // namespace
