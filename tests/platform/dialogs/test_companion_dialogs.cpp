// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The companion library's standard dialogs: filters, results and cancels,
// the custom colours, the date record.
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "platform/dialogs/CompanionDialogs.h"

#include "support/WhenShown.h"

// Argument-dependent lookup searches the namespace QString lives in, which need not be the global
// one when Qt is built with its own namespace. Declared there, this overload is found and failed
// comparisons print readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {
// Every part gets its own NUL and one more closes the list, so { "A", "*.a" } becomes A, NUL, *.a,
// NUL, NUL. Parts alternate between a description and its pattern.
QString nul(std::initializer_list<const char*> parts)
{
    QString text;
    for (const char* p : parts)
        text += QString::fromUtf8(p) + QChar(0);
    return text + QChar(0);
}

// The name also becomes the suffix of the generated test, so it must be unique and made of letters
// and digits.
struct FilterCase {
    const char* name;
    QString filter;
    QStringList nameFilters;
};
// Without this, GoogleTest would print the raw bytes of the struct as the parameter.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class Filters : public ::testing::TestWithParam<FilterCase> { };

TEST_P(Filters, AsNameFilters)
{
    EXPECT_EQ(kv3NameFilters(GetParam().filter), GetParam().nameFilters);
}

// The pattern decides what stands in the parentheses: "*.bmp;*.dib" turns "画像(*.bmp)" into
// "画像(*.bmp *.dib)". An empty pattern becomes "*", although its NUL directly follows the
// description's, while an empty description ends the list, so the pair after it is dropped.
INSTANTIATE_TEST_SUITE_P(Companion, Filters,
    ::testing::Values(
        FilterCase { "Sounds", nul({ "Waveサウンド(*.wav)", "*.wav", "MP3サウンド(*.mp3)", "*.mp3" }),
            { QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("MP3サウンド(*.mp3)") } },
        FilterCase { "PatternOverridesDescription", nul({ "画像(*.bmp)", "*.bmp;*.dib" }),
            { QStringLiteral("画像(*.bmp *.dib)") } },
        FilterCase { "DescriptionWithoutParentheses", nul({ "Plugins", "*.4SP" }),
            { QStringLiteral("Plugins(*.4SP)") } },
        FilterCase { "EndsAtDoubleNul",
            nul({ "A", "*.a" }) + QStringLiteral("B") + QChar(0) + QStringLiteral("*.b"),
            { QStringLiteral("A(*.a)") } },
        FilterCase { "WithoutTerminators", QStringLiteral("A") + QChar(0) + QStringLiteral("*.a"),
            { QStringLiteral("A(*.a)") } },
        FilterCase { "EmptyPattern", nul({ "All", "" }), { QStringLiteral("All(*)") } },
        FilterCase { "Empty", QString(), {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Companion, FileDialogChoosesAndCancels)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("チャイム.wav"));
    // The temporary QFile closes at the end of the statement and leaves an empty file on disk to
    // be chosen.
    QFile(wav).open(QIODevice::WriteOnly);
    const QString filter = nul({ "Waveサウンド(*.wav)", "*.wav" });
    QStringList shownFilters;
    QString shownTitle;
    // The handler is set up before the call, which returns only with the dialog's result. It
    // copies what it sees into locals, to be checked after the dialog has closed.
    whenShown<QFileDialog>([&](QFileDialog* d) {
        shownFilters = d->nameFilters();
        shownTitle = d->windowTitle();
        d->selectFile(wav);
        // QFileDialog makes accept() protected, but it is public in QDialog. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(Kv3FileDlg(nullptr, 0, filter, dir.path(), QStringLiteral("サウンドの選択")), wav);
    EXPECT_EQ(shownFilters, QStringList { QStringLiteral("Waveサウンド(*.wav)") });
    EXPECT_EQ(shownTitle, QStringLiteral("サウンドの選択"));

    // With no initial path it starts where the last choice was made.
    QString startedIn;
    // This half relies on the accepted choice above, which set the folder to be remembered.
    whenShown<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        d->reject();
    });
    EXPECT_TRUE(Kv3FileDlg(nullptr, 0, filter, QString(), QStringLiteral("t")).isEmpty());
    EXPECT_EQ(startedIn, QDir(dir.path()).absolutePath());
}

TEST(Companion, FolderDialog)
{
    QTemporaryDir dir;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        d->setDirectory(dir.path());
        d->selectFile(dir.path());
        static_cast<QDialog*>(d)->accept();
    });
    // Both sides go through QDir, so a difference in how the path is written, such as a trailing
    // slash, does not matter.
    EXPECT_EQ(QDir(Kv3FolderDlg(nullptr, QStringLiteral("フォルダーを選択してください"))).absolutePath(),
        QDir(dir.path()).absolutePath());
    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(Kv3FolderDlg(nullptr, QStringLiteral("t")).isEmpty());
}

TEST(Companion, ColourDialogShowsAndKeepsCustomColours)
{
    std::array<quint32, 17> custom {};
    // Entry i holds i + 1 in each colour byte: entry 1 is 0x020202, entry 15 is 0x101010 and entry
    // 16 is 0x111111.
    for (size_t i = 0; i < custom.size(); ++i)
        custom[i] = quint32(0x010101 * (i + 1));
    QColor shownStart, shownSecond;
    whenShown<QColorDialog>([&](QColorDialog* d) {
        shownStart = d->currentColor();
        // Qt keeps custom colours per process, not per dialog, hence the static calls.
        shownSecond = QColorDialog::customColor(1);
        QColorDialog::setCustomColor(0, QColor(0x12, 0x34, 0x56));
        d->setCurrentColor(QColor(0xFF, 0x80, 0x00));
        d->accept();
    });
    quint32 colour = 0x0000FF; // red, as 0x00BBGGRR
    EXPECT_NE(Kv3ChooseColor(nullptr, colour, custom), 0);
    EXPECT_EQ(shownStart, QColor(0xFF, 0, 0));
    EXPECT_EQ(shownSecond, QColor(2, 2, 2));
    // Red is the lowest byte, so the chosen FF, 80, 00 comes back as 0x0080FF. Likewise 12, 34, 56
    // is stored as 0x563412.
    EXPECT_EQ(colour, 0x0080FFu);
    EXPECT_EQ(custom[0], 0x563412u);
    EXPECT_EQ(custom[15], 0x101010u);
    EXPECT_EQ(custom[16], 0x111111u); // no place in the dialog: kept

    // Green is set before the cancel, so a result written regardless would show up as 0x00FF00.
    whenShown<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(Qt::green);
        d->reject();
    });
    EXPECT_EQ(Kv3ChooseColor(nullptr, colour, custom), 0);
    EXPECT_EQ(colour, 0x0080FFu);
}

TEST(Companion, DateDialogFillsTheRecord)
{
    // A zeroed record holds no valid date, and the dialog then opens on today.
    Dlg111Date date {};
    QDate shown;
    whenShown<QDialog>([&](QDialog* d) {
        auto* calendar = d->findChild<QCalendarWidget*>();
        shown = calendar->selectedDate();
        calendar->setSelectedDate(QDate(1999, 12, 3));
        d->accept();
    });
    EXPECT_NE(Call_dlg111(nullptr, date), 0);
    EXPECT_EQ(shown, QDate::currentDate());
    EXPECT_EQ(date.year, 1999);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 3);
    // Friday is 5 whether Monday counts as 1 or Sunday as 0.
    EXPECT_EQ(date.dayOfWeek, 5); // a Friday

    // It opens on the record's date; a cancel leaves the record.
    whenShown<QDialog>([&](QDialog* d) {
        shown = d->findChild<QCalendarWidget*>()->selectedDate();
        d->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2001, 1, 1));
        d->reject();
    });
    EXPECT_EQ(Call_dlg111(nullptr, date), 0);
    EXPECT_EQ(shown, QDate(1999, 12, 3));
    EXPECT_EQ(date.year, 1999);
}

TEST(Companion, OsName)
{
    // The text depends on the machine, so only its presence is checked.
    EXPECT_FALSE(GetOsInfo().isEmpty());
}
} // namespace
