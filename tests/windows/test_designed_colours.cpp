// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the console, the options dialog and the panel as measured on
// the painted controls, under more than one widget style: a style must not
// tint a face, a frame or a caption away from its designed colour.
#include "platform/gui/ColorRef.h"
#include "support/WindowProbes.h"
#include "windows/DesignedStyle.h"
#include "windows/options/OptionsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// The colours of an area of a picture, each with its number of pixels, and
// the commonest of them, the background.
struct AreaColours {
    QHash<QRgb, int> counts;
    QRgb back = 0;
};

AreaColours coloursOf(const QImage& picture, const QRect& area)
{
    AreaColours c;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++c.counts[picture.pixel(x, y) | 0xFF000000];
    for (auto it = c.counts.cbegin(); it != c.counts.cend(); ++it)
        if (it.value() > c.counts.value(c.back))
            c.back = it.key();
    return c;
}

// How far a caption's pixels reach from the background (the area's commonest
// colour) towards the text colour: 1 where a pixel is the text colour itself.
// Smoothed text blends the two; a pixel off that line, in any other colour,
// makes the reach 0.
double reach(const QImage& picture, const QRect& area, QRgb text)
{
    const auto [counts, back] = coloursOf(picture, area);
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
    // Console faces in their colours, dimmed where disabled as designed.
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
        // A dark desktop's colours, which the windows must not take.
        desktop = QApplication::palette();
        QPalette dark(QColor(50, 50, 50), QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        QApplication::setPalette(dark);
        OptionsFixture::SetUp();
    }

    void TearDown() override
    {
        OptionsFixture::TearDown();
        QApplication::setPalette(desktop);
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
    QPalette desktop;
};

TEST_P(DesignedColours, AreTheColoursOnScreen)
{
    for (const Sample& s : kSamples) {
        QWidget* control = find(s.window, s.control);
        ASSERT_NE(control, nullptr) << s.control;
        const QImage picture = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRgb wanted = rgbFromBgr(s.colour);
        // A colour button of the options shows the colour chosen, enabled or not.
        if (s.window == Window::Console && qobject_cast<QPushButton*>(control) && !control->isEnabled())
            wanted = DesignedStyle::disabledFace(QColor(wanted)).rgb();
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
    probe(*console).Command2[1]->setEnabled(true);
    probe(*console).Command2[1]->setDown(true);
    const QImage pressed = probe(*console).Command2[1]->grab().toImage();
    EXPECT_EQ(pressed.pixel(40, 45) | 0xFF000000, rgbFromBgr(0x00FFFF));
    const QImage raised = probe(*console).CommandButton1[3]->grab().toImage();
    probe(*console).CommandButton1[3]->setDown(true);
    const QImage down = probe(*console).CommandButton1[3]->grab().toImage();
    EXPECT_EQ(down.pixel(5, 5) | 0xFF000000, rgbFromBgr(0xE0E0E0));
    EXPECT_NE(down, raised);
    probe(*console).Check4->setChecked(true);
    EXPECT_EQ(QColor(probe(*console).Check4->grab().toImage().pixel(3, 16)),
        probe(*console).Check4->palette().button().color());
}

// After a switch to a heading style only label 1 leaves the numeral face, and
// the two faces are not the same installed font.
TEST_P(DesignedColours, FirstLabelSwitchesToAFaceOfItsOwn)
{
    panel->SeirikenNumSet(2, 0);
    const std::string first = QFontInfo(probe(*panel).lblSeiriNum[1]->font()).family().toStdString();
    const std::string second = QFontInfo(probe(*panel).lblSeiriNum[2]->font()).family().toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(QFontInfo(probe(*panel).lblSeiriNum[40]->font()).family().toStdString(), second);
    panel->SeirikenNumSet(0, 0);
    EXPECT_EQ(QFontInfo(probe(*panel).lblSeiriNum[1]->font()).family().toStdString(), second);
}

// The contrast of a caption: its pixel that stands out most from the area's
// commonest colour, the face.
double captionContrast(const QImage& picture, const QRect& area)
{
    const auto [counts, face] = coloursOf(picture, area);
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, DesignedStyle::contrast(QColor(it.key()), QColor(face)));
    return best;
}

// Disabled captions stay readable: at least 3:1 against their face, the
// controls disabled as designed and the options dialog's disabled page.
TEST_P(DesignedColours, DisabledCaptionsStandThreeToOneAgainstTheirFace)
{
    const Sample disabled[] = {
        { Window::Console, "Command2(0)", { 3, 3, 37, 44 }, 0 },
        { Window::Console, "cmdTapeBack", { 3, 3, 33, 40 }, 0 },
        { Window::Console, "cmdTapeStop", { 3, 3, 33, 14 }, 0 },
        { Window::Console, "cmdTapeSet", { 3, 3, 32, 14 }, 0 },
        { Window::Console, "Check1", { 3, 3, 79, 19 }, 0 },
        { Window::Console, "grpM_Tape", { 4, 0, 70, 13 }, 0 },
        { Window::Options, "Option1(3)", { 4, 4, 75, 48 }, 0 },
        { Window::Options, "Label3(0)", { 0, 0, 120, 12 }, 0 },
    };
    // As at every start, and a label of a page.
    probe(*options).Option1[3]->setEnabled(false);
    probe(*options).Label3[0]->setEnabled(false);
    options->show(); // its captions are laid out when it first shows
    for (const Sample& s : disabled) {
        QWidget* control = find(s.window, s.control);
        ASSERT_NE(control, nullptr) << s.control;
        ASSERT_FALSE(control->isEnabled()) << s.control;
        const QImage picture = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_GE(captionContrast(picture, s.area), 3.0) << s.control;
    }
}

// A disabled key of a designed colour looks disabled: its face pale and dull,
// not the colour of a key ready to press, which it takes back once enabled.
// A classic grey face stays as it is.
TEST_P(DesignedColours, DisabledFacesAreDimmedAndComeBackWhenEnabled)
{
    struct Key {
        const char* control;
        QPoint face;
        quint32 colour;
    };
    const Key keys[] = {
        { "Command2(0)", { 40, 6 }, 0x00FFFF },
        { "cmdTapeNext", { 34, 6 }, 0x00C000 },
        { "Check1", { 78, 4 }, 0xC0C0C0 },
    };
    for (const Key& k : keys) {
        auto* key = qobject_cast<QPushButton*>(find(Window::Console, k.control));
        ASSERT_NE(key, nullptr) << k.control;
        ASSERT_FALSE(key->isEnabled()) << k.control << " is disabled before a route set";
        const QColor designed = colorFromBgr(k.colour);
        const QColor disabled = key->grab().toImage().pixelColor(k.face);
        if (designed.hsvSaturationF() > 0) {
            EXPECT_LT(disabled.hsvSaturationF(), designed.hsvSaturationF() / 2) << k.control;
        } else {
            EXPECT_EQ(disabled.name().toStdString(), designed.name().toStdString()) << k.control;
        }
        key->setEnabled(true);
        key->parentWidget()->setEnabled(true);
        EXPECT_EQ(
            key->grab().toImage().pixelColor(k.face).name().toStdString(), designed.name().toStdString())
            << k.control;
    }
}

TEST(DisabledCaption, StandsThreeToOneOnEveryFace)
{
    for (const quint32 face : { 0xC0C0C0u, 0x00FFFFu, 0x00C000u, 0x969696u, 0xE0E0E0u, 0x000000u, 0x800000u,
             0xFFFFFFu, 0x808080u }) {
        const QColor background = colorFromBgr(face);
        EXPECT_GE(DesignedStyle::contrast(DesignedStyle::disabledCaption(background), background), 3.0)
            << background.name().toStdString();
    }
    EXPECT_EQ(DesignedStyle::disabledCaption(QColor(255, 255, 255)), QColor(128, 128, 128))
        << "the classic grey where it is legible";
    EXPECT_NEAR(DesignedStyle::contrast(Qt::black, Qt::white), 21.0, 1e-9);
}

// The palette is the designed one whatever the desktop's: nothing of an
// application palette set before the windows shows through.
TEST_P(DesignedColours, TheDesktopsPaletteDoesNotShowThrough)
{
    const QPalette designed = DesignedStyle::designedPalette();
    for (QPalette::ColorRole role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base, QPalette::Highlight }) {
        EXPECT_EQ(probe(*options).Text2[0]->palette().color(QPalette::Active, role), designed.color(role))
            << role;
        EXPECT_EQ(probe(*console).Command4->palette().color(QPalette::Active, role), designed.color(role))
            << role;
        EXPECT_EQ(probe(*options).Text2[0]->palette().color(QPalette::Disabled, role),
            designed.color(QPalette::Disabled, role))
            << role;
    }
    EXPECT_EQ(probe(*console).Command4->palette().color(QPalette::Button), designed.color(QPalette::Button));
    EXPECT_EQ(console->palette().color(QPalette::Window), QColor(0, 0, 0)) << "the console's own black";
}

INSTANTIATE_TEST_SUITE_P(Styles, DesignedColours, ::testing::Values("Fusion", "Windows"));

} // namespace
