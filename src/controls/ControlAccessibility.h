// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAccessibleWidget>
#include <QString>

#include <functional>

// What assistive technology reads of the display controls, which draw their
// characters as pictures: a digit cell is a text of what it shows, named by
// its host (the panel names a fare cell "3番"), and the stop-name display a
// text of the name it shows.
namespace ControlAccessibility {

// A widget whose text assistive technology reads from text: read-only, the
// whole of it one piece, without a caret or a selection. Its name and
// description are the widget's.
class ShownText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ShownText(QWidget* widget, QAccessible::Role role, std::function<QString()> text);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    std::function<QString()> text_;
};

// Tells assistive technology that the text of object went from before to
// after; nothing while none listens.
void textChanged(QObject* object, const QString& before, const QString& after);

// What a cell showing shown (its characters, padded to its places) reads
// as: a number as its value followed by unit, other characters as they are,
// and "空白" where it shows nothing.
QString spokenCell(const QString& shown, const QString& unit);

// The accessible interfaces of M_Degit and ChimeiCtl_A, for
// QAccessible::installFactory; null for any other object.
QAccessibleInterface* create(const QString& className, QObject* object);

} // namespace ControlAccessibility
