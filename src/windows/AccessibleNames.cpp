// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/AccessibleNames.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/ControlAccessibility.h"
#include "controls/M_Degit.h"
#include "windows/Form1.h"
#include "windows/JoinedWindow.h"
#include "windows/PreviewPane.h"
#include "windows/frmCtl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <cstdlib>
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

// Where a label's text lies: a label without wrapping may be wider than its
// text, reaching over the controls beside the one it stands for.
QRect textArea(const QLabel& label)
{
    QRect area = label.geometry();
    if (!label.wordWrap()) {
        const int width = label.fontMetrics().horizontalAdvance(label.text()) + 2 * label.margin();
        if (width < area.width()) {
            if (label.alignment() & Qt::AlignRight)
                area.setLeft(area.right() - width);
            else if (label.alignment() & Qt::AlignHCenter)
                area.adjust((area.width() - width) / 2, 0, -(area.width() - width) / 2, 0);
            else
                area.setWidth(width);
        }
    }
    return area;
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
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (spoken(label->text()).isEmpty())
            continue;
        const QRect l = textArea(*label);
        // On the row where its middle is: a label just above the control may
        // reach a pixel or two down beside it.
        const bool onRow
            = l.center().y() >= c.top() && l.center().y() <= c.bottom() && l.right() <= c.left() + 4;
        const bool above = l.bottom() <= c.top() + 4 && l.left() <= c.right() && l.right() >= c.left();
        if (!onRow && !above)
            continue;
        // Above, a label nearer the control's left edge wins among those as
        // near: labels over a row of controls stand over their own.
        const int distance
            = onRow ? c.left() - l.right() : (c.top() - l.bottom()) * 1000 + std::abs(l.left() - c.left());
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
        if (!isControl(*control) || control->window() != &window)
            continue;
        // Named and described already: the label beside, costly to find
        // (each label's text is measured), would not be used.
        if (!control->accessibleName().isEmpty() && !control->accessibleDescription().isEmpty())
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

void namePanel(Form1& panel)
{
    for (int n = 1; n <= Form1::kCells; ++n)
        if (auto* cell = panel.findChild<M_Degit*>(QStringLiteral("Degit(%1)").arg(n))) {
            cell->setAccessibleName(QStringLiteral("%1番").arg(n));
            cell->setAccessibleUnit(QStringLiteral("円"));
        }
    if (auto* names = panel.findChild<ChimeiCtl_A*>(QStringLiteral("ChimeiCtl")))
        names->setAccessibleName(QStringLiteral("停留所名"));
}

namespace {
QAccessibleInterface* windowsAccessible(const QString& className, QObject* object)
{
    if (QAccessibleInterface* control = ControlAccessibility::create(className, object))
        return control;
    if (QAccessibleInterface* preview = previewAccessible(className, object))
        return preview;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // A plain widget as a window would be a mere filler.
    if (qobject_cast<Form1*>(widget) || dynamic_cast<frmCtl*>(widget) || qobject_cast<JoinedWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}
} // namespace

void installInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowsAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace AccessibleNames
