// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DesignedStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The system colours of the classic bevels; they stay the same whatever the
// face colour is, as they did on the designed screens.
const QColor kHighlight(255, 255, 255);
const QColor kLight(223, 223, 223);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);

QPalette::ColorGroup groupOf(const QStyleOption& option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

// The face a button is painted in: its colour, dimmed while disabled.
QColor faceOf(const QStyleOption& option)
{
    const QColor face = option.palette.color(groupOf(option), QPalette::Button);
    return option.state & QStyle::State_Enabled ? face : DesignedStyle::disabledFace(face);
}

// Two one-pixel rings, top-left and bottom-right in their own colours.
void bevel(QPainter* p, const QRect& r, const QColor& outerTopLeft, const QColor& outerBottomRight,
    const QColor& innerTopLeft, const QColor& innerBottomRight)
{
    const auto ring = [p](const QRect& q, const QColor& topLeft, const QColor& bottomRight) {
        if (q.width() < 1 || q.height() < 1)
            return;
        p->fillRect(QRect(q.left(), q.top(), q.width(), 1), topLeft);
        p->fillRect(QRect(q.left(), q.top(), 1, q.height()), topLeft);
        p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), bottomRight);
        p->fillRect(QRect(q.right(), q.top(), 1, q.height()), bottomRight);
    };
    ring(r, outerTopLeft, outerBottomRight);
    ring(r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

// A push button's face: the Button colour in every state, raised, or sunken
// while pressed or switched on.
void buttonPanel(QPainter* p, const QRect& r, const QColor& face, bool sunken)
{
    p->fillRect(r, face);
    if (sunken)
        bevel(p, r, kDarkShadow, kHighlight, kShadow, face);
    else
        bevel(p, r, kHighlight, kDarkShadow, face, kShadow);
}

// Disabled captions are engraved: a white copy one pixel down and right under
// a grey dark enough for the face they lie on.
void caption(QPainter* p, const QRect& r, int flags, const QString& text, const QStyleOption& option,
    QPalette::ColorRole role, QPalette::ColorRole faceRole)
{
    p->save();
    if (option.state & QStyle::State_Enabled) {
        p->setPen(option.palette.color(groupOf(option), role));
        p->drawText(r, flags, text);
    } else {
        const QColor own = option.palette.color(QPalette::Disabled, faceRole);
        const QColor face = faceRole == QPalette::Button ? DesignedStyle::disabledFace(own) : own;
        const QColor grey = DesignedStyle::disabledCaption(face);
        if (grey.lightness() < face.lightness()) {
            p->setPen(kHighlight);
            p->drawText(r.translated(1, 1), flags, text);
        }
        p->setPen(grey);
        p->drawText(r, flags, text);
    }
    p->restore();
}

double luminance(const QColor& c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

void dottedRect(QPainter* p, const QRect& r, const QColor& colour)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 1, Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

} // namespace

DesignedStyle::DesignedStyle(const QString& baseStyleName)
    : QProxyStyle(QStyleFactory::create(baseStyleName))
{
    if (!baseStyle() || baseStyle()->name().compare(baseStyleName, Qt::CaseInsensitive) != 0)
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

DesignedStyle* DesignedStyle::shared()
{
    if (auto* own = qobject_cast<DesignedStyle*>(QApplication::style()))
        return own;
    // By the name asked for: a style the factory does not know is wrapped as
    // Fusion, once. Never freed, as widgets may outlive any exit handler.
    static auto* const styles = new QList<QPair<QString, DesignedStyle*>>;
    const QString current
        = QApplication::style() ? QApplication::style()->name().toLower() : QStringLiteral("fusion");
    for (const auto& [name, style] : std::as_const(*styles))
        if (name == current)
            return style;
    auto* style = new DesignedStyle(current);
    styles->append({ current, style });
    return style;
}

QPalette DesignedStyle::designedPalette()
{
    const QColor face(192, 192, 192);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    QPalette palette;
    // Every role in every group, so that nothing of the desktop's palette
    // shows through.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? disabledCaption(face) : black;
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Base, disabled ? face : white);
        palette.setColor(group, QPalette::AlternateBase, QColor(240, 240, 240));
        palette.setColor(group, QPalette::Light, kHighlight);
        palette.setColor(group, QPalette::Midlight, kLight);
        palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        palette.setColor(group, QPalette::Dark, kShadow);
        palette.setColor(group, QPalette::Shadow, kDarkShadow);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::Highlight, disabled ? kShadow : QColor(0, 0, 128));
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::PlaceholderText, kShadow);
    }
    return palette;
}

double DesignedStyle::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor DesignedStyle::disabledCaption(const QColor& face)
{
    // Above 3:1, so that the smoothed edges of thin strokes still reach it.
    constexpr double kLegible = 3.5;
    QColor grey = kShadow;
    // Black and white stand at least 4.5:1 against one of them on any face.
    const int step = luminance(face) >= luminance(kShadow) ? -1 : 1;
    while (contrast(grey, face) < kLegible && grey.red() + step >= 0 && grey.red() + step <= 255) {
        const int v = grey.red() + step;
        grey.setRgb(v, v, v);
    }
    return grey;
}

QColor DesignedStyle::disabledFace(const QColor& face)
{
    // A third of the colour over the grey: bright keys turn pale and dull,
    // keeping a hint of their colour.
    constexpr int kGrey = 192;
    constexpr double kKept = 0.3;
    const auto mix = [](int channel) { return int(std::lround(kGrey + (channel - kGrey) * kKept)); };
    return QColor(mix(face.red()), mix(face.green()), mix(face.blue()));
}

void DesignedStyle::apply(QWidget* window)
{
    // The colours the window set on itself stand; the rest is designed.
    window->setPalette(window->palette().resolve(designedPalette()));
    DesignedStyle* style = shared();
    // Only the kinds of control it paints: a style change costs each widget
    // an unpolish and a polish.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QGroupBox*>(child)
            || qobject_cast<QScrollBar*>(child))
            child->setStyle(style);
}

void DesignedStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
        buttonPanel(painter, option->rect, faceOf(*option), option->state & (State_Sunken | State_On));
        return;
    case PE_FrameFocusRect:
        dottedRect(painter, option->rect, option->palette.color(groupOf(*option), QPalette::WindowText));
        return;
    case PE_IndicatorCheckBox: {
        // 13 x 13 px: a sunken white well with a black tick.
        const int side = std::min({ 13, option->rect.width(), option->rect.height() });
        QRect box(0, 0, side, side);
        box.moveCenter(option->rect.center());
        const bool enabled = option->state & State_Enabled;
        const bool tristate = option->state & State_NoChange;
        const QColor well = enabled && !tristate && !(option->state & State_Sunken)
            ? option->palette.color(groupOf(*option), QPalette::Base)
            : QColor(192, 192, 192);
        painter->fillRect(box, well);
        bevel(painter, box, kShadow, kHighlight, kDarkShadow, kLight);
        if (option->state & (State_On | State_NoChange)) {
            const QColor tick
                = enabled && !tristate ? option->palette.color(groupOf(*option), QPalette::Text) : kShadow;
            // The classic tick: a 7 px wide V, three pixels thick.
            const QPoint o = box.topLeft() + QPoint(3, 5);
            for (int i = 0; i < 7; ++i) {
                const int y = i < 3 ? o.y() + i : o.y() + 4 - i;
                painter->fillRect(QRect(o.x() + i, y, 1, 3), tick);
            }
        }
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void DesignedStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case CE_PushButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            proxy()->drawControl(CE_PushButtonBevel, button, painter, widget);
            QStyleOptionButton label(*button);
            label.rect = proxy()->subElementRect(SE_PushButtonContents, button, widget);
            proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
            if (button->state & State_HasFocus)
                dottedRect(painter, button->rect.adjusted(4, 4, -4, -4),
                    button->palette.color(groupOf(*button), QPalette::ButtonText));
            return;
        }
        break;
    case CE_PushButtonBevel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            if (button->features & QStyleOptionButton::Flat && !(button->state & (State_Sunken | State_On)))
                return;
            buttonPanel(painter, button->rect, faceOf(*button), button->state & (State_Sunken | State_On));
            return;
        }
        break;
    case CE_PushButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && button->icon.isNull()) {
            QRect area = button->rect;
            if (button->state & (State_Sunken | State_On))
                area.translate(1, 1);
            caption(painter, area, Qt::AlignCenter | Qt::TextShowMnemonic, button->text, *button,
                QPalette::ButtonText, QPalette::Button);
            return;
        }
        break;
    case CE_FocusFrame: {
        // The keyboard's focus ring round a control, masked to its margin:
        // cyan outside, black inside, seen on the black console and on every
        // face, and a colour no control of the console has.
        painter->fillRect(option->rect, QColor(0, 255, 255));
        const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, option, widget) / 2;
        painter->fillRect(option->rect.adjusted(margin, margin, -margin, -margin), kDarkShadow);
        return;
    }
    case CE_CheckBoxLabel:
    case CE_RadioButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && button->icon.isNull()) {
            const int flags = int(visualAlignment(button->direction, Qt::AlignLeft | Qt::AlignVCenter))
                | Qt::TextShowMnemonic;
            caption(painter, button->rect, flags, button->text, *button, QPalette::WindowText,
                widget ? widget->backgroundRole() : QPalette::Window);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void DesignedStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !group || (group->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // An etched frame with the title in the text colour, in the control's own
    // face: no tint, no bold.
    const QRect frame = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget);
    QRect title = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    if (!group->text.isEmpty() && widget)
        title.setWidth(widget->fontMetrics().horizontalAdvance(group->text) + 2);
    painter->save();
    if (!group->text.isEmpty()) {
        QRegion outside(frame);
        outside -= title.adjusted(-1, 0, 1, 0);
        painter->setClipRegion(outside);
    }
    bevel(painter, frame, kShadow, kHighlight, kHighlight, kShadow);
    painter->restore();
    if (!group->text.isEmpty())
        caption(painter, title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group->text, *group,
            QPalette::WindowText, QPalette::Window);
}

int DesignedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
        return 2; // px of the focus ring outside its control
    if (metric == PM_ScrollBarSliderMin) {
        // A square thumb on a short bar, as wide as the bar is high.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return bar->orientation == Qt::Horizontal ? bar->rect.height() : bar->rect.width();
        return 8;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
