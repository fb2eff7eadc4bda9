// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <limits>

namespace AccessibleNames {
namespace {

// Gives the controls of a window the names and descriptions that a screen reader speaks, taken
// from what is already visible around them. nameControls walks the window's controls and combines
// their own captions, the nearest label, the titles of the enclosing group boxes and the tool
// tips. Texts pass through spoken() first, so that marks meant for the eye are neither read out
// nor mistaken for content.
QString captionOf(const QWidget& widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    if (!button)
        return {};
    // A button of dots opens a choice of file, folder or colour.
    const QString caption = spoken(button->text());
    // "..." has 3 dots in 3 characters and matches. The empty test is needed because 0 dots in 0
    // characters would match too.
    return caption.count(u'.') == caption.size() && !caption.isEmpty() ? QStringLiteral("参照") : caption;
}

// The label of the same parent nearest to the control: on its row to its
// left first, else above it and overlapping it sideways.
const QLabel* labelBeside(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    if (!parent)
        return nullptr;
    const QRect c = control.geometry();
    const QLabel* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    bool bestOnRow = false;
    // Direct children share the control's coordinate system, so the rectangles can be compared as
    // they are.
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (spoken(label->text()).isEmpty())
            continue;
        const QRect l = label->geometry();
        // The label has to overlap the control's height and may reach at most 4 pixels past its
        // left edge; the same tolerance applies to a label above.
        const bool onRow = l.top() <= c.bottom() && l.bottom() >= c.top() && l.right() <= c.left() + 4;
        const bool above = l.bottom() <= c.top() + 4 && l.left() <= c.right() && l.right() >= c.left();
        if (!onRow && !above)
            continue;
        const int distance = onRow ? c.left() - l.right() : c.top() - l.bottom();
        // A label on the row beats one above at whatever distance; within the same kind the
        // smaller distance wins, and a tie keeps the one found first.
        if ((onRow && !bestOnRow) || (onRow == bestOnRow && distance < bestDistance)) {
            best = label;
            bestDistance = distance;
            bestOnRow = onRow;
        }
    }
    return best;
}

QStringList frameTitles(const QWidget& control, const QWidget& window)
{
    QStringList titles;
    // Climbing goes from the inside out, so each title is put in front to leave the outermost
    // first.
    for (const QWidget* w = control.parentWidget(); w && w != &window; w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w); group && !spoken(group->title()).isEmpty())
            titles.prepend(spoken(group->title()));
    return titles;
}

} // namespace

bool isControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget)
        || qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget);
}

QString spoken(const QString& caption)
{
    QString text = caption;
    // A doubled marker is a real ampersand and is parked as a control character while the single
    // ones go: "Save && E&xit" becomes "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    // This has to come before simplified(), which would turn the wide space into an ordinary one
    // instead of joining the characters around it.
    text.replace(QChar(0x3000), QString());
    return text.simplified();
}

void nameControls(QWidget& window)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The search also descends into child windows, whose controls are left out here. It
        // follows that window has to be a top-level widget, or no control would match.
        if (!isControl(*control) || control->window() != &window)
            continue;
        const QLabel* label = labelBeside(*control);
        const QString labelText = label ? spoken(label->text()) : QString();
        if (control->accessibleName().isEmpty()) {
            const QString caption = captionOf(*control);
            control->setAccessibleName(!caption.isEmpty() ? caption
                    : !labelText.isEmpty()                ? labelText
                                                          : spoken(control->toolTip()));
        }
        if (control->accessibleDescription().isEmpty()) {
            QStringList parts = frameTitles(*control, window);
            // The name is settled above, so a label that already serves as the name is not read
            // twice.
            if (!labelText.isEmpty() && labelText != control->accessibleName())
                parts << labelText;
            if (!control->toolTip().isEmpty())
                parts << spoken(control->toolTip());
            if (parts.isEmpty())
                parts << spoken(window.windowTitle());
            control->setAccessibleDescription(parts.join(QStringLiteral("：")));
        }
    }
}

} // namespace AccessibleNames
