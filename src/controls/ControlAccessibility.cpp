// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControlAccessibility.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"

#include <algorithm>

namespace ControlAccessibility {
namespace {

// The stop-name display is hidden on this panel yet driven: its name is the
// one a listener has of the current stop, so it is not reported as hidden.
class StopName : public ShownText {
public:
    explicit StopName(ChimeiCtl_A* display)
        : ShownText(display, QAccessible::StaticText, [display] { return display->shownName(); })
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ShownText::state();
        s.invisible = false;
        return s;
    }
};

} // namespace

ShownText::ShownText(QWidget* widget, QAccessible::Role role, std::function<QString()> text)
    : QAccessibleWidget(widget, role)
    , text_(std::move(text))
{
}

void* ShownText::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ShownText::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? text_() : QAccessibleWidget::text(t);
}

void ShownText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ShownText::text(int startOffset, int endOffset) const
{
    const QString all = text_();
    const int size = int(all.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
    return all.mid(startOffset, endOffset - startOffset);
}

int ShownText::characterCount() const
{
    return int(text_().size());
}

QString ShownText::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void textChanged(QObject* object, const QString& before, const QString& after)
{
    if (before == after || !QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent changed(object, 0, before, after);
    QAccessible::updateAccessibility(&changed);
}

QString spokenCell(const QString& shown, const QString& unit)
{
    const QString text = shown.trimmed();
    if (text.isEmpty())
        return QStringLiteral("空白");
    // Zero filling is for the eye: an amount is read as its value.
    bool number = false;
    const qlonglong value = text.toLongLong(&number);
    return number ? QString::number(value) + unit : text;
}

QAccessibleInterface* create(const QString& className, QObject* object)
{
    // Only for the class itself, not again for each base class.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* cell = qobject_cast<M_Degit*>(object))
        return new ShownText(cell, QAccessible::StaticText,
            [cell] { return spokenCell(cell->shownText(), cell->accessibleUnit()); });
    if (auto* display = qobject_cast<ChimeiCtl_A*>(object))
        return new StopName(display);
    return nullptr;
}

} // namespace ControlAccessibility
