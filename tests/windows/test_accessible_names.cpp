// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology finds: every control of the console and of the
// options dialog, walked through the accessibility tree, has a name and a
// description.
#include "support/WindowProbes.h"
#include "windows/AccessibleNames.h"
#include "windows/ConsoleFocus.h"
#include "windows/options/OptionsFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class AccessibleNames_ : public OptionsFixture {
protected:
    // Every widget the tree reaches from window, with its name and description.
    struct Found {
        QWidget* widget;
        QString name;
        QString description;
    };
    static void walk(QAccessibleInterface* node, std::vector<Found>& found, int depth = 0)
    {
        if (!node || depth > 40)
            return;
        if (node->object() && node->object()->isWidgetType())
            found.push_back({ static_cast<QWidget*>(node->object()), node->text(QAccessible::Name),
                node->text(QAccessible::Description) });
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), found, depth + 1);
    }

    void expectEveryControlNamed(QWidget& window)
    {
        window.show();
        std::vector<Found> found;
        walk(QAccessible::queryAccessibleInterface(&window), found);
        QSet<QWidget*> reached;
        int controls = 0;
        for (const Found& f : found) {
            reached.insert(f.widget);
            // The controls of the windows, not the scroll bars inside a list.
            if (!AccessibleNames::isControl(*f.widget) || f.widget->objectName().isEmpty())
                continue;
            ++controls;
            const std::string name = f.widget->objectName().toStdString();
            EXPECT_FALSE(f.name.trimmed().isEmpty()) << name << " has no name";
            EXPECT_FALSE(f.description.trimmed().isEmpty())
                << name << " (" << f.name.toStdString() << ") has no description";
        }
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (AccessibleNames::isControl(*w) && w->isVisibleTo(&window) && w->window() == &window
                && !w->objectName().isEmpty()) {
                EXPECT_TRUE(reached.contains(w)) << w->objectName().toStdString() << " is not in the tree";
            }
        }
        EXPECT_GT(controls, 20);
    }
};

TEST_F(AccessibleNames_, EveryConsoleControlHasANameAndADescription)
{
    probe(*console).Check4->setChecked(true);
    expectEveryControlNamed(*console);
    // By what it does, not by its sign, and with its keys.
    EXPECT_EQ(probe(*console).cmdTapeStop->accessibleName(), QStringLiteral("放送の停止"));
    EXPECT_TRUE(probe(*console).cmdTapeStop->accessibleDescription().endsWith(QStringLiteral("キー：Esc")));
    EXPECT_EQ(probe(*console).Check4->accessibleName(), QStringLiteral("整理券プレビュー"));
}

TEST_F(AccessibleNames_, EveryOptionsControlHasANameAndADescription)
{
    for (int page = 0; page < 6; ++page) {
        probe(*options).Option1[size_t(page)]->click();
        expectEveryControlNamed(*options);
    }
    // A text box is named by its label, a button of dots by what it does.
    EXPECT_EQ(
        probe(*options).Text2[0]->accessibleName(), QStringLiteral("運賃データ(*.hy3)のあるフォルダー："));
    EXPECT_EQ(probe(*options).Command3[0]->accessibleName(), QStringLiteral("参照"));
    EXPECT_TRUE(probe(*options).Command3[0]->accessibleDescription().contains(
        QStringLiteral("運賃データと放送用データ")));
    // Three colour buttons in a row, each under its own label.
    EXPECT_EQ(probe(*options).Command5[0]->accessibleName(), QStringLiteral("OFF："));
    EXPECT_EQ(probe(*options).Command5[1]->accessibleName(), QStringLiteral("ON1："));
    EXPECT_EQ(probe(*options).Command5[2]->accessibleName(), QStringLiteral("ON2："));
}

struct SpokenCase {
    const char16_t* caption;
    const char16_t* spoken;
};

TEST(Spoken, LeavesOutLineBreakingSpacesAndMnemonics)
{
    const SpokenCase cases[] = {
        { u"運賃データと　放送用データ", u"運賃データと放送用データ" },
        { u"　　整理券　　　プレビュー", u"整理券プレビュー" },
        { u"コピー(&C)", u"コピー(C)" },
        { u"A && B", u"A & B" },
        { u"", u"" },
    };
    for (const SpokenCase& c : cases)
        EXPECT_EQ(AccessibleNames::spoken(QString::fromUtf16(c.caption)), QString::fromUtf16(c.spoken));
}

} // namespace
