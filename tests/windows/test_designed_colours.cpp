// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the console, the options dialog and the panel as measured on
// the painted controls, under more than one widget style: a style must not
// tint a face, a frame or a caption away from its designed colour.
#include "platform/gui/ColorRef.h"
#include "settings/OptionsFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

enum class Window { Console, Options, Panel };

// A point of a control's own picture and the colour (0x00BBGGRR) it must
// have, or for a caption the area its text lies in.
struct Sample {
    Window window;
    const char* control;
    QRect area; // one pixel: a face; more: a caption on the area's commonest colour
    quint32 colour;
};

// How far a caption's pixels reach from the background (the area's commonest
// colour) towards the text colour: 1 where a pixel is the text colour itself.
// Smoothed text blends the two; a pixel off that line, in any other colour,
// makes the reach 0.
double reach(const QImage& picture, const QRect& area, QRgb text)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    QRgb back = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(back))
            back = it.key();
    double best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QRgb p = it.key();
        double a = -1;
        for (int shift : { 16, 8, 0 }) {
            const auto channel = [shift](QRgb c) { return int((c >> shift) & 0xFF); };
            const int span = channel(text) - channel(back);
            const int off = channel(p) - channel(back);
            if (std::abs(span) < 24) {
                if (std::abs(off) > 24)
                    return 0;
                continue;
            }
            const double part = double(off) / span;
            if (part < -0.1 || part > 1.1 || (a >= 0 && std::abs(part - a) > 0.2))
                return 0;
            a = std::max(a, part);
        }
        best = std::max(best, a);
    }
    return best;
}

const Sample kSamples[] = {
    // Console faces, disabled as designed and still in their colours.
    { Window::Console, "cmdTapeBack", { 4, 4, 1, 1 }, 0x00C000 },
    { Window::Console, "cmdTapeNext", { 33, 40, 1, 1 }, 0x00C000 },
    { Window::Console, "Command2(0)", { 4, 4, 1, 1 }, 0x00FFFF },
    { Window::Console, "Command2(1)", { 40, 45, 1, 1 }, 0x00FFFF },
    { Window::Console, "CommandButton1(5)", { 5, 5, 1, 1 }, 0xE0E0E0 },
    { Window::Console, "CommandButton1(11)", { 5, 5, 1, 1 }, 0x00FFFF },
    { Window::Console, "grpM_Tape", { 3, 70, 1, 1 }, 0x969696 },
    { Window::Console, "Frame2", { 3, 35, 1, 1 }, 0x000000 },
    { Window::Console, "Check2", { 98, 9, 1, 1 }, 0x800000 },
    { Window::Console, "Label2(1)", { 1, 8, 1, 1 }, 0x000000 },
    // The readouts: a single grey border round the black, digits in their own colour.
    { Window::Console, "Label1(0)", { 0, 8, 1, 1 }, 0x808080 },
    { Window::Console, "Label1(0)", { 2, 8, 1, 1 }, 0x000000 },
    { Window::Console, "Label1(0)", { 1, 1, 36, 14 }, 0x80C0FF },
    // Captions.
    { Window::Console, "Check2", { 16, 1, 84, 16 }, 0xC0FFFF },
    { Window::Console, "Option4(1)", { 3, 3, 28, 16 }, 0x0000FF },
    { Window::Console, "Option4(2)", { 3, 3, 28, 16 }, 0xFF0000 },
    { Window::Console, "Frame2", { 10, 1, 50, 12 }, 0xFFFFFF },
    // Options dialog.
    { Window::Options, "frmOption", { 3, 370, 1, 1 }, 0xC0C0C0 },
    { Window::Options, "Option1(0)", { 4, 4, 1, 1 }, 0xC0C0C0 },
    { Window::Options, "Option1(1)", { 4, 4, 1, 1 }, 0xC0C0C0 },
    { Window::Options, "Command4", { 6, 6, 1, 1 }, 0xC0C0C0 },
    { Window::Options, "Command5(0)", { 32, 9, 1, 1 }, 0x008000 },
    { Window::Options, "Command5(2)", { 32, 9, 1, 1 }, 0xC0FFC0 },
    { Window::Options, "Command8(1)", { 32, 9, 1, 1 }, 0x969696 },
    { Window::Options, "Command8(2)", { 32, 9, 1, 1 }, 0x72D2F8 },
    { Window::Options, "Command9(1)", { 42, 10, 1, 1 }, 0x00FFFF },
    { Window::Options, "Label12", { 1, 1, 1, 1 }, 0x00FFFF },
    // Panel: the ticket-number labels' text.
    { Window::Panel, "lblSeiriNum(7)", { 0, 0, 52, 16 }, 0x008000 },
};

// The live windows of the options fixture, made under the style in test.
class DesignedColours : public OptionsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(GetParam());
        if (!QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
            GTEST_SKIP() << "style not installed: " << GetParam();
        before = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(name));
        OptionsFixture::SetUp();
    }

    void TearDown() override
    {
        OptionsFixture::TearDown();
        if (!before.isEmpty())
            QApplication::setStyle(QStyleFactory::create(before));
    }

    QWidget* find(Window window, const char* name) const
    {
        QWidget* top = window == Window::Console ? static_cast<QWidget*>(console.get())
            : window == Window::Options          ? static_cast<QWidget*>(options.get())
                                                 : static_cast<QWidget*>(panel.get());
        const QString objectName = QString::fromLatin1(name);
        return top->objectName() == objectName ? top : top->findChild<QWidget*>(objectName);
    }

    QString before;
};

TEST_P(DesignedColours, AreTheColoursOnScreen)
{
    for (const Sample& s : kSamples) {
        QWidget* control = find(s.window, s.control);
        ASSERT_NE(control, nullptr) << s.control;
        const QImage picture = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = rgbFromBgr(s.colour);
        if (s.area.size() == QSize(1, 1)) {
            EXPECT_EQ(QColor(picture.pixel(s.area.topLeft())).name().toStdString(),
                QColor(wanted).name().toStdString())
                << s.control << " at " << s.area.x() << "," << s.area.y();
        } else {
            EXPECT_GT(reach(picture, s.area, wanted), 0.6)
                << s.control << "'s caption in " << QColor(wanted).name().toStdString();
        }
    }
}

// A pressed or switched-on button keeps its face colour; only the bevel turns.
TEST_P(DesignedColours, PressedAndCheckedFacesKeepTheirColour)
{
    console->Command2[1]->setEnabled(true);
    console->Command2[1]->setDown(true);
    const QImage pressed = console->Command2[1]->grab().toImage();
    EXPECT_EQ(pressed.pixel(40, 45) | 0xFF000000, rgbFromBgr(0x00FFFF));
    const QImage raised = console->CommandButton1[3]->grab().toImage();
    console->CommandButton1[3]->setDown(true);
    const QImage down = console->CommandButton1[3]->grab().toImage();
    EXPECT_EQ(down.pixel(5, 5) | 0xFF000000, rgbFromBgr(0xE0E0E0));
    EXPECT_NE(down, raised);
    console->Check4->setChecked(true);
    EXPECT_EQ(
        QColor(console->Check4->grab().toImage().pixel(3, 16)), console->Check4->palette().button().color());
}

// After a switch to a heading style only label 1 leaves the numeral face, and
// the two faces are not the same installed font.
TEST_P(DesignedColours, FirstLabelSwitchesToAFaceOfItsOwn)
{
    panel->SeirikenNumSet(2, 0);
    const std::string first = QFontInfo(panel->lblSeiriNum[1]->font()).family().toStdString();
    const std::string second = QFontInfo(panel->lblSeiriNum[2]->font()).family().toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(QFontInfo(panel->lblSeiriNum[40]->font()).family().toStdString(), second);
    panel->SeirikenNumSet(0, 0);
    EXPECT_EQ(QFontInfo(panel->lblSeiriNum[1]->font()).family().toStdString(), second);
}

INSTANTIATE_TEST_SUITE_P(Styles, DesignedColours, ::testing::Values("Fusion", "Windows"));

} // namespace
