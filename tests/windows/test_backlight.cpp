// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mdlIniIo.h"
#include "windows/AppWindows.h"
#include "windows/Backlight.h"
#include "windows/Form1.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Drives Backlight::Option4_Click through a table of cases and checks three results: the picture
// on the panel, the colour of its labels and the error box. The fixture registers its own Form1 as
// the application's panel and fills the shared settings record; each test then sets the flags and
// the path for one index, clicks, and compares. Both the window registry and the record outlive a
// test, so they are reset after each one. A second table checks the wording for each error code.
enum class Path { Empty, Missing, Folder, TextAsBmp, Large, Small, Hidden, DevNull, Fifo };
// Unchanged is the magenta picture from SetUp, Holder the built-in picture of the clicked index,
// UserPicture the image pathFor() saved.
enum class Shown { Unchanged, Holder, UserPicture };

// The index, 0 to 2, picks the button clicked and with it the flags, path, holder and colour. A
// path may be given even where the flags should make the click ignore it.
struct Case {
    const char* name;
    qint16 index;
    bool individual;
    bool userPanel;
    Path path;
    Shown shown;
    int error; // 0: no box
};

// One colour for each index, all different, so that a colour taken from the wrong index fails the
// label check.
constexpr quint32 kColours[3] = { 0x008000, 0x00C000, 0x0000FF };

class BacklightSwitch : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // The click is given only an index, so the panel it changes has to be registered
        // beforehand.
        appWindows().panel = &panel;
        mdlIniIo::resetRecordForTesting();
        // Collects the boxes instead of showing them, as "title|text", so that one comparison
        // covers both parts.
        Backlight::setErrorBox(
            [this](const QString& title, const QString& text) { boxes << title + "|" + text; });
        PanelSettingsBlock& options = mdlIniIo::Record().PanelSettings;
        options.SeiriColorOff = kColours[0];
        options.SeiriColorOn1 = kColours[1];
        options.SeiriColorOn2 = kColours[2];
        for (int k = 0; k < 3; ++k) {
            // Distinct holders, so that the one used shows.
            QImage holder(10 + k, 10, QImage::Format_RGB32);
            // All three are the same green; the widths 10, 11 and 12 are what makes the comparison
            // of images tell them apart.
            holder.fill(Qt::green);
            panel.setBuiltInPicture(k, holder);
        }
        // Neither the colour nor the size of a holder or a user picture, so a picture left alone
        // can't be mistaken for a new one.
        before = QImage(5, 5, QImage::Format_RGB32);
        before.fill(Qt::magenta);
        panel.setPicture(before);
        // A colour outside kColours, so a click that skips the labels is noticed.
        panel.setLabelForeColor(7, 0xABCDEF);
    }
    void TearDown() override
    {
        // The handler captures this fixture and the registry points at its panel; neither may
        // outlive the test.
        Backlight::setErrorBox({});
        appWindows() = {};
        mdlIniIo::resetRecordForTesting();
    }
    // Creates on disk what the case needs and returns its path. Large and Small also leave the
    // image in user for the later comparison.
    QString pathFor(Path p)
    {
        switch (p) {
        case Path::Empty:
            return {};
        case Path::Missing:
            return dir.filePath("missing.bmp");
        case Path::Folder:
            return dir.path();
        case Path::Hidden: {
            // A good picture, but a hidden file: as if it were not there.
            QImage hidden(4, 4, QImage::Format_RGB32);
            hidden.fill(Qt::blue);
            EXPECT_TRUE(hidden.save(dir.filePath(".panel.bmp"), "BMP"));
            return dir.filePath(".panel.bmp");
        }
        // Exists, but is not a regular file.
        case Path::DevNull:
            return QStringLiteral("/dev/null");
        case Path::Fifo:
            // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the
            // test rather than fail it.
            EXPECT_EQ(::mkfifo(QFile::encodeName(dir.filePath("panel.bmp")).constData(), 0644), 0);
            return dir.filePath("panel.bmp");
        // A regular file with the right extension, so the fault appears only when its content is
        // decoded.
        case Path::TextAsBmp: {
            QFile f(dir.filePath("text.bmp"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a picture\r\n");
            return f.fileName();
        }
        case Path::Large:
        case Path::Small: {
            user = p == Path::Large ? QImage(800, 300, QImage::Format_RGB32)
                                    : QImage(320, 120, QImage::Format_RGB32);
            user.fill(Qt::blue);
            const QString f = dir.filePath("user.bmp");
            EXPECT_TRUE(user.save(f, "BMP"));
            return f;
        }
        }
        return {};
    }

    Form1 panel;
    QTemporaryDir dir;
    QStringList boxes;
    QImage before;
    // Null unless pathFor() made a Large or Small picture.
    QImage user;
};

TEST_P(BacklightSwitch, PictureAndLabelColour)
{
    const Case& c = GetParam();
    PanelSettingsBlock& options = mdlIniIo::Record().PanelSettings;
    // Flags are stored as -1 for set and 0 for clear; exactly one of the two modes is set.
    options.PanelAuto = c.individual ? 0 : -1;
    options.PanelIndividual = c.individual ? -1 : 0;
    // The record has separate fields for each state, and these arrays let the index choose among
    // them. Index 1 with userPanel gives On1User = -1, On1BuiltIn = 0 and the path in
    // On1PanelFile.
    qint16* userFlags[3] = { &options.OffUser, &options.On1User, &options.On2User };
    qint16* builtIn[3] = { &options.OffBuiltIn, &options.On1BuiltIn, &options.On2BuiltIn };
    *userFlags[c.index] = c.userPanel ? -1 : 0;
    *builtIn[c.index] = c.userPanel ? 0 : -1;
    QString* paths[3] = { &options.OffPanelFile, &options.On1PanelFile, &options.On2PanelFile };
    *paths[c.index] = pathFor(c.path);

    Backlight::Option4_Click(c.index);

    switch (c.shown) {
    case Shown::Unchanged:
        EXPECT_EQ(panel.Picture(), before);
        break;
    case Shown::Holder:
        EXPECT_EQ(panel.Picture(), panel.builtInPicture(c.index));
        break;
    case Shown::UserPicture:
        // Kept whole; the window cuts or fills around it when drawing.
        EXPECT_EQ(panel.Picture().size(), user.size());
        EXPECT_EQ(panel.Picture().pixelColor(0, 0), QColor(Qt::blue));
        break;
    }
    if (c.error) {
        // Stops here if there is no box, as boxes[0] would be out of range.
        ASSERT_EQ(boxes.size(), 1);
        // Checks the title and the code; the wording itself is checked by BacklightErrorText.
        EXPECT_EQ(boxes[0], QStringLiteral("エラー|") + Backlight::errorText(c.error));
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    }
    // The label colour is applied in every case, also after an error.
    for (int n = 1; n <= 40; ++n)
        EXPECT_EQ(panel.labelForeColor(n), kColours[c.index]) << n;
}

// Unusable paths leave the picture alone without a box; the text file named .bmp is the one case
// that reports an error.
INSTANTIATE_TEST_SUITE_P(Cases, BacklightSwitch,
    ::testing::Values(Case { "BuiltInOff", 0, false, false, Path::Empty, Shown::Holder, 0 },
        Case { "BuiltInOn1", 1, false, false, Path::Empty, Shown::Holder, 0 },
        Case { "BuiltInOn2", 2, false, false, Path::Empty, Shown::Holder, 0 },
        Case { "AutomaticIgnoresValidUserFile", 1, false, true, Path::Large, Shown::Holder, 0 },
        Case { "IndividualBuiltIn", 2, true, false, Path::Large, Shown::Holder, 0 },
        Case { "MissingUserFileKeepsPicture", 1, true, true, Path::Missing, Shown::Unchanged, 0 },
        Case { "EmptyPathKeepsPicture", 0, true, true, Path::Empty, Shown::Unchanged, 0 },
        Case { "FolderKeepsPicture", 2, true, true, Path::Folder, Shown::Unchanged, 0 },
        Case { "HiddenFileKeepsPicture", 1, true, true, Path::Hidden, Shown::Unchanged, 0 },
        Case { "DeviceKeepsPicture", 1, true, true, Path::DevNull, Shown::Unchanged, 0 },
        Case { "FifoKeepsPicture", 0, true, true, Path::Fifo, Shown::Unchanged, 0 },
        Case { "TextNamedBmp", 0, true, true, Path::TextAsBmp, Shown::Unchanged, 481 },
        Case { "LargeUserPicture", 1, true, true, Path::Large, Shown::UserPicture, 0 },
        Case { "SmallUserPicture", 2, true, true, Path::Small, Shown::UserPicture, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    int code;
    const char16_t* text;
};

class BacklightErrorText : public ::testing::TestWithParam<TextCase> { };

TEST_P(BacklightErrorText, ExplanationByClass)
{
    EXPECT_EQ(Backlight::errorText(GetParam().code), QString::fromUtf16(GetParam().text));
}

// Codes 7 and 51, 53 and 76, and 57 and 68 share an explanation; 52 has none, so its text ends
// after the number.
INSTANTIATE_TEST_SUITE_P(Codes, BacklightErrorText,
    ::testing::Values(TextCase { 7,
                          u"エラーです。\r\n\r\nエラーコード：7　内部的なエラーです。ルクミへ報告してください"
                          u"。エラー場所：frmCtl.Option4_Click()" },
        TextCase { 51,
            u"エラーです。\r\n\r\nエラーコード：51　内部的なエラーです。ルクミへ報告してください。エラー場所"
            u"：frmCtl.Option4_Click()" },
        TextCase { 53,
            u"エラーです。\r\n\r\nエラーコード：53　画像ファイルが見つからないか、指定している場所が不正です"
            u"。" },
        TextCase { 76,
            u"エラーです。\r\n\r\nエラーコード：76　画像ファイルが見つからないか、指定している場所が不正です"
            u"。" },
        TextCase {
            57, u"エラーです。\r\n\r\nエラーコード：57　デバイスエラーもしくは準備が出来ていません。" },
        TextCase {
            68, u"エラーです。\r\n\r\nエラーコード：68　デバイスエラーもしくは準備が出来ていません。" },
        TextCase { 481,
            u"エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません"
            u"。" },
        TextCase { 52, u"エラーです。\r\n\r\nエラーコード：52" }));

} // namespace
