// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tickets/TicketPlugin.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "support/TestPaths.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Writes ticket layouts as JSON files and runs them through the KV4_ calls against real images and
// widgets. A test writes a file, passes its path to the calls, and checks what came back, what a
// widget holds or how many dark pixels a box of the drawing has. Drawing needs the size first, so
// drawn() asks for the plugin's info, makes an image of that size and draws into it. The last
// tests take sample plugins and the documentation's example from the source tree, so those must
// stay valid as the format changes.
const QByteArray kPlugin = R"({
  "format": "FD40-ticket", "version": 1,
  "info": {"ticketWidth": 120, "ticketHeight": 200, "canPrintStop": 1},
  "notes": ["一行目", "二行目"],
  "companies": ["ひばり交通", "さくら市交通局"],
  "elements": [
    {"type": "text", "x": 10, "y": 10, "width": 100, "height": 80, "text": "{ticket}", "size": 60,
     "align": "center"},
    {"type": "text", "x": 10, "y": 120, "width": 100, "height": 24, "text": "{stopName}", "size": 18,
     "align": "center"},
    {"type": "text", "x": 10, "y": 160, "width": 100, "height": 20, "text": "{company}", "size": 14}
  ]
})";

// A fresh folder for each test, removed with it, so tests can reuse a name such as t.4SP without
// seeing each other's file.
class TicketHost : public ::testing::Test {
protected:
    // Writing to a name again replaces the file. The QFile closes on return, so the bytes are on
    // disk before a caller hands the path on.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// Dark pixels inside r.
int ink(const QImage& image, const QRect& r)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=: QRect(0, 95,
    // 120, 20) covers rows 95 to 114. The rectangle must lie within the image.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

QImage drawn(const QString& path, const QString& stopName, qint16 ticket, qint16 company = -1)
{
    PlgInfo info;
    EXPECT_NE(KV4_GetPlgInfo(path, info), 0);
    QImage image(info.TicketWidth, info.TicketHeight, QImage::Format_RGB32);
    // Qt::gray comes out at 160 in qGray, above ink()'s limit of 128, so pixels left undrawn count
    // as no ink, yet still differ from white paper at 255.
    image.fill(Qt::gray);
    KV4_DrawSeiriken(path, &image, stopName, QStringLiteral("05-07-2024"), QStringLiteral("08:05:30"), 123,
        ticket, 12, company);
    return image;
}

TEST_F(TicketHost, DrawsTheStopNameAndTicketNumberWhereTheLayoutPutsThem)
{
    const QString path = write(QStringLiteral("t.4SP"), kPlugin);
    const QImage image = drawn(path, QStringLiteral("市役所前"), 12, 1);
    const QRect number(10, 10, 100, 80), stop(10, 120, 100, 24), company(10, 160, 100, 20);
    // Lower bounds, not exact counts, because the shapes depend on the font found.
    EXPECT_GT(ink(image, number), 300);
    EXPECT_GT(ink(image, stop), 60);
    EXPECT_GT(ink(image, company), 40);
    // The number's box ends at row 89 and the stop's begins at row 120, so text spilling down or
    // up would leave ink here.
    EXPECT_EQ(ink(image, QRect(0, 95, 120, 20)), 0) << "nothing between the fields";
    EXPECT_EQ(qGray(image.pixel(0, 0)), 255) << "the ticket's paper covers the preview";

    // The same ticket without the values keeps its boxes clean.
    const QImage blank = drawn(path, QString(), 0, -1);
    EXPECT_EQ(ink(blank, stop), 0);
    EXPECT_EQ(ink(blank, company), 0);
}

TEST_F(TicketHost, GivesTheTextsItDrewInTheirOrder)
{
    // Laid out over two lines in its box, read as one; off the ticket, or
    // empty for want of a company, nothing; a barcode's caption as printed.
    const QString path = write(QStringLiteral("t.4SP"), R"({
      "format": "FD40-ticket", "version": 1,
      "info": {"ticketWidth": 200, "ticketHeight": 100, "canPrintStop": 1},
      "elements": [
        {"type": "text", "x": 0, "y": 0, "width": 40, "height": 40, "text": "整理券\n{ticket}", "size": 12},
        {"type": "text", "x": 300, "y": 0, "width": 40, "height": 20, "text": "見えない", "size": 12},
        {"type": "text", "x": 0, "y": 40, "width": 100, "height": 20, "text": "{company}", "size": 12},
        {"type": "barcode", "x": 50, "y": 0, "width": 140, "height": 60, "symbology": "code39",
         "data": "{route}", "showText": true, "size": 10},
        {"type": "text", "x": 0, "y": 70, "width": 200, "height": 24, "text": "{stopName}", "size": 18}
      ]
    })");
    QImage image(200, 100, QImage::Format_RGB32);
    // Old text to start with, so the comparison below fails if the call appends to the string or
    // leaves it alone.
    QString shown = QStringLiteral("前の整理券");
    KV4_DrawSeiriken(path, &image, QStringLiteral("市役所前"), {}, {}, 123, 7, 3, -1, &shown);
    // Ticket 7 turns the first element into two lines, joined here by a space. The second starts
    // at x 300 on a ticket 200 wide, and company -1 leaves the third empty. Route 123 gains Code
    // 39's start and stop asterisks. The remaining texts are joined by line breaks.
    EXPECT_EQ(shown, QStringLiteral("整理券 7\n*123*\n市役所前"));

    // Where nothing is drawn, no text either.
    QImage none;
    KV4_DrawSeiriken(path, &none, QStringLiteral("市役所前"), {}, {}, 1, 1, 1, 0, &shown);
    // The string still held the three lines from the call before, so it has to be cleared, not
    // merely left unset.
    EXPECT_EQ(shown, QString());
}

TEST_F(TicketHost, LeavesEverythingAloneForAFileThatIsNotAPlugin)
{
    const QString path = write(QStringLiteral("bad.4SP"), "MZ\x90\0\3\0");
    PlgInfo info;
    info.TicketWidth = 77;
    EXPECT_EQ(KV4_GetPlgInfo(path, info), 0);

    QPlainTextEdit notes(QStringLiteral("前のプラグイン"));
    KV4_SetPlgComment(path, &notes);
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("前のプラグイン"));
    QComboBox companies;
    KV4_SetCorpAddList(path, &companies);
    EXPECT_EQ(companies.count(), 0);
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::gray);
    KV4_DrawSeiriken(path, &image, QStringLiteral("市役所前"), {}, {}, 1, 1, 1, 0);
    // Still the fill colour: not even the paper was painted.
    EXPECT_EQ(image.pixel(25, 25), QColor(Qt::gray).rgb());

    // Nothing to draw into is not a failure either.
    QImage none;
    // A good plugin with a null image, then a bad plugin with a null device. Returning without a
    // crash is the whole check.
    KV4_DrawSeiriken(write(QStringLiteral("ok.4SP"), kPlugin), &none, {}, {}, {}, 0, 0, 0, 0);
    KV4_DrawSeiriken(path, static_cast<QPaintDevice*>(nullptr), {}, {}, {}, 0, 0, 0, 0);
}

TEST_F(TicketHost, WritesTheNotesIntoAnyKindOfTextBoxAndAppendsTheCompanies)
{
    const QString path = write(QStringLiteral("t.4SP"), kPlugin);
    QPlainTextEdit plain(QStringLiteral("old"));
    QTextEdit rich(QStringLiteral("old"));
    QLineEdit line(QStringLiteral("old"));
    KV4_SetPlgComment(path, &plain);
    KV4_SetPlgComment(path, &rich);
    KV4_SetPlgComment(path, &line);
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("一行目\n二行目"));
    // A line edit has one line, so the notes are joined by a space instead of a line break.
    EXPECT_EQ(line.text(), QStringLiteral("一行目 二行目"));

    QComboBox companies;
    companies.addItem(QStringLiteral("既存"));
    KV4_SetCorpAddList(path, &companies);
    // The entry already there stays first, and the plugin's two follow it: 1 + 2 = 3.
    ASSERT_EQ(companies.count(), 3);
    EXPECT_EQ(companies.itemText(1), QStringLiteral("ひばり交通"));
    EXPECT_EQ(companies.itemText(2), QStringLiteral("さくら市交通局"));
}

TEST_F(TicketHost, ParsesAFileOnceAndAgainWhenItChanges)
{
    const QString path = write(QStringLiteral("t.4SP"), kPlugin);
    PlgInfo info;
    // Compared as a difference, so parses made by earlier tests in the same process do not matter.
    const quint64 before = ticketPluginParseCount();
    ASSERT_NE(KV4_GetPlgInfo(path, info), 0);
    QComboBox companies;
    KV4_SetCorpAddList(path, &companies);
    drawn(path, QStringLiteral("市役所前"), 3);
    // Four calls on one file, since drawn() makes two of them, and a single parse between them.
    EXPECT_EQ(ticketPluginParseCount(), before + 1);

    // A different size.
    write(QStringLiteral("t.4SP"),
        QByteArray(kPlugin).replace("\"ticketWidth\": 120", "\"ticketWidth\": 1200"));
    // 120 to 1200 makes the file one byte longer, so the change can be noticed even if both writes
    // carry the same time.
    ASSERT_NE(KV4_GetPlgInfo(path, info), 0);
    EXPECT_EQ(info.TicketWidth, 1200);

    // The same size with a later time.
    write(QStringLiteral("t.4SP"),
        QByteArray(kPlugin).replace("\"ticketWidth\": 120", "\"ticketWidth\": 9999"));
    {
        // 1200 and 9999 have equally many digits, so the time alone tells these files apart. It is
        // set a minute ahead because two quick writes could share a timestamp. ReadWrite opens the
        // file without emptying it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(KV4_GetPlgInfo(path, info), 0) << "9999 px is too wide";
    // One parse for each content: 120, 1200 and 9999. The refused one counts too.
    EXPECT_EQ(ticketPluginParseCount(), before + 3);

    QFile::remove(path);
    EXPECT_EQ(KV4_GetPlgInfo(path, info), 0);
}

TEST_F(TicketHost, TurnsAwayWhatIsNotAPlainFileOfSensibleSize)
{
    PlgInfo info;
    EXPECT_EQ(KV4_GetPlgInfo(QString(), info), 0);
    EXPECT_EQ(KV4_GetPlgInfo(dir.filePath(QStringLiteral("missing.4SP")), info), 0);
    EXPECT_EQ(KV4_GetPlgInfo(dir.path(), info), 0);
    // A device that never ends: reading it to the end would not return.
    EXPECT_EQ(KV4_GetPlgInfo(QStringLiteral("/dev/zero"), info), 0);
    const QString fifo = dir.filePath(QStringLiteral("fifo.4SP"));
    // Opening a FIFO for reading normally blocks until someone writes. ASSERT, because a FIFO that
    // was not made would be refused as a missing file and prove nothing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(KV4_GetPlgInfo(fifo, info), 0) << "must not wait for a writer";

    // Valid JSON, padded with spaces past 1 MiB.
    QByteArray huge = kPlugin;
    // The padding alone is as long as the limit, so the plugin's own bytes take it over. JSON
    // allows trailing spaces, which leaves the size as the reason to refuse.
    huge.append(QByteArray(TicketFormat::kMaxFileBytes, ' '));
    EXPECT_EQ(KV4_GetPlgInfo(write(QStringLiteral("huge.4SP"), huge), info), 0);
}

class SamplePlugin : public ::testing::TestWithParam<const char*> { };

TEST_P(SamplePlugin, IsValidAndPrintsTheStopAndTicketInTheirBoxes)
{
    const QString path
        = TestPaths::sourceDir() + QStringLiteral("/examples/plugins/") + QLatin1String(GetParam());
    QString error;
    const auto plugin = loadTicketPlugin(path, &error);
    ASSERT_TRUE(plugin) << qPrintable(error);
    EXPECT_GE(plugin->info.CorpCount, 2);
    EXPECT_FALSE(plugin->notes.isEmpty());

    // The company is the same in both drawings, so they differ by the stop name and the ticket
    // number.
    const QImage with = drawn(path, QStringLiteral("市役所前"), 12, 0);
    const QImage without = drawn(path, QString(), 0, 0);
    for (const TicketElement& e : plugin->elements) {
        // A text of several pieces may carry fixed words that leave ink even without a value, so
        // just those made of a single piece are measured.
        if (e.kind != TicketElement::Kind::Text || e.text.pieces.size() != 1)
            continue;
        const auto field = e.text.pieces.front().field;
        if (field == TicketTemplate::Field::StopName) {
            EXPECT_GT(ink(with, e.box.toRect()), 50);
            EXPECT_EQ(ink(without, e.box.toRect()), 0);
        } else if (field == TicketTemplate::Field::Ticket) {
            // Unlike the stop's box, this one need not be empty for ticket 0; ticket 12 must
            // simply put down more ink.
            EXPECT_GT(ink(with, e.box.toRect()), ink(without, e.box.toRect()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SamplePlugin, ::testing::Values("plain.4SP", "barcode.4SP"));

TEST(Documentation, WorkedExampleIsAValidPlugin)
{
    QFile page(TestPaths::sourceDir() + QStringLiteral("/docs/ticket-plugins.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    const qsizetype start = text.indexOf("```json\n");
    ASSERT_GE(start, 0);
    // The search starts past the 8 bytes of the opening fence, or it would find that fence again.
    // With start 100 and end 500, the example is the 392 bytes from 108.
    const qsizetype end = text.indexOf("```", start + 8);
    QString error;
    EXPECT_TRUE(parseTicketPlugin(text.mid(start + 8, end - start - 8), &error)) << qPrintable(error);
}
} // namespace
