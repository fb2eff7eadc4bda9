// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DigitLists.h"

#include "platform/gui/ColorRef.h"
#include "windows/ConsoleControls.h"
#include "windows/ConsoleLayout.h"
#include "windows/ConsoleStyle.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

// Makes the one-digit pick lists, builds the frame that holds them and reads the picks back as
// text. Each list is filled in order from "0", so a digit equals its row number, and showDigit and
// stepSelection depend on that. Wheel and arrow keys both end in stepSelection; other keys go on
// to the base list. buildListFrame needs Frame1[0] to exist already, parents its widgets to it and
// stores them in the ConsoleControls it is given.
DigitList::DigitList(QWidget* parent)
    : QListWidget(parent)
{
    // One insertion of the ten, not ten.
    QStringList digits;
    for (int i = 0; i <= 9; ++i)
        digits << QString::number(i);
    addItems(digits);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling stops on whole rows, so a list one item high doesn't rest between two digits.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setFont(ConsoleStyle::pointFont(QStringLiteral("ＭＳ ゴシック"), 12.75));
    setAutoScroll(true);
}

QString DigitList::selectedDigit() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

// A digit outside the rows clears the selection, not just -1. Asking for the digit already
// selected returns early, without selecting or scrolling again.
void DigitList::showDigit(int digit)
{
    const QString shown = selectedDigit();
    if (digit < 0 || digit >= count()) {
        if (!shown.isEmpty())
            clearSelection();
        return;
    }
    if (shown == QString::number(digit))
        return;
    setCurrentRow(digit, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(digit), QAbstractItemView::PositionAtTop);
}

void DigitList::stepSelection(int steps)
{
    // Read from the selection, not from the current row: clearSelection leaves the current row in
    // place, so a cleared list would step on from its old digit.
    const QList<QListWidgetItem*> items = selectedItems();
    const int from = items.isEmpty() ? -1 : row(items.front());
    // Without a selection the first step lands on 0 in either direction. Otherwise the ends hold:
    // from 8, three steps give 11, clamped to 9; from 9, one more step gives 9 again and nothing
    // changes.
    const int to = std::clamp(from < 0 ? 0 : from + steps, 0, count() - 1);
    if (to != from) {
        setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(to), QAbstractItemView::PositionAtTop);
    }
}

// The division drops the remainder: a delta of 240 steps two rows, one of 100 none.
void DigitList::wheelEvent(QWheelEvent* event)
{
    // Wheel down shows the next digit, as scrolling the list down would.
    if (const int steps = event->angleDelta().y() / 120)
        stepSelection(-steps);
    // Accepted even when no step was made, so the wheel doesn't pass on to the parent widget.
    event->accept();
}

void DigitList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        stepSelection(event->key() == Qt::Key_Down ? 1 : -1);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Gaps leave no mark: picks of 1, none and 3 give "13". Null entries are skipped too.
QString joinedDigits(std::span<QListWidget* const> lists)
{
    QString text;
    for (QListWidget* list : lists) {
        const QList<QListWidgetItem*> items = list ? list->selectedItems() : QList<QListWidgetItem*> {};
        if (!items.isEmpty())
            text += items.front()->text();
    }
    return text;
}

namespace {
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    ConsoleStyle::paint(label, QPalette::WindowText, rgbFromBgr(0xFFFFFF));
    return label;
}
} // namespace

void buildListFrame(ConsoleControls& ui)
{
    QFrame* frame = ui.Frame1[0];

    // Created bottom-most first: a later sibling lies on top of an earlier one.
    ui.Label5 = caption(frame, "Label5", QStringLiteral("系統設定"), ConsoleLayout::kLabel5);
    ui.Label5->setAlignment(Qt::AlignCenter);
    ui.Label5->setFont(ConsoleStyle::pointFont(QStringLiteral("ＭＳ Ｐゴシック"), 14.25));
    ui.Label6 = caption(frame, "Label6", QStringLiteral("系　統"), ConsoleLayout::kLabel6);
    ui.Label6->setAlignment(Qt::AlignCenter);
    ConsoleStyle::fill(ui.Label6, rgbFromBgr(0x000000));
    ui.Label7 = caption(frame, "Label7", QStringLiteral("区間"), ConsoleLayout::kLabel7);
    ConsoleStyle::fill(ui.Label7, rgbFromBgr(0x000000));

    for (int k = 0; k < 5; ++k) {
        auto* list = new DigitList(frame);
        list->setObjectName(QStringLiteral("List2(%1)").arg(k));
        list->setGeometry(ConsoleLayout::routeListRect(k));
        ui.List2[static_cast<size_t>(k)] = list;
    }

    // Made after the route lists and before the section lists, so where they overlap it covers the
    // former and lies under the latter.
    ui.Picture1 = new QLabel(frame);
    ui.Picture1->setObjectName(QStringLiteral("Picture1"));
    ui.Picture1->setGeometry(ConsoleLayout::kPicture1);
    ConsoleStyle::fill(ui.Picture1, rgbFromBgr(0x000000));

    auto* reset = new QPushButton(QStringLiteral("リセット"), frame);
    reset->setObjectName(QStringLiteral("Command1(0)"));
    reset->setGeometry(ConsoleLayout::kCommand1List);
    ui.Command1[0] = reset;

    for (int k = 0; k < 3; ++k) {
        auto* list = new DigitList(frame);
        list->setObjectName(QStringLiteral("List3(%1)").arg(k));
        list->setGeometry(ConsoleLayout::sectionListRect(k));
        ui.List3[static_cast<size_t>(k)] = list;
    }
}
