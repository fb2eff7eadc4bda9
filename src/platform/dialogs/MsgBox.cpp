// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/MsgBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace {
// Room the box keeps for its icon, margins and frame beside the text (px).
constexpr int kBesideText = 160;
// Room for the title bar, margins and the buttons below the text (px).
constexpr int kAroundText = 150;
// The most rows one line of the message takes before its middle is left out.
constexpr int kMaxRowsPerLine = 6;
const QString kLeftOut = QStringLiteral("…");

UnattendedBoxes& unattended()
{
    static UnattendedBoxes told;
    return told;
}

QRect screenArea(const QWidget* owner)
{
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The widest a QMessageBox grows on a screen of this width, whatever its
// text asks for: the screen on one up to 1024 px wide, else 480 px less than
// the screen and never over 1000 px. Text wider than this runs off the box.
int widestBox(int screenWidth)
{
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// Keeps the first and last of items when there are more than max, with one
// mark for those left out between them.
QStringList keepEnds(QStringList items, qsizetype max)
{
    if (items.size() <= max || max < 3)
        return items;
    const qsizetype tail = (max - 1) / 2;
    const qsizetype head = max - 1 - tail;
    return items.mid(0, head) + QStringList { kLeftOut } + items.mid(items.size() - tail);
}

// A line as rows no wider than width px. A line longer than a few rows loses
// its middle (a path keeps its start and its file name); the rest breaks after
// a path separator or a space where the row's second half has one, else
// anywhere, so that a path without spaces wraps rather than running off the box.
QStringList rowsOf(const QString& line, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return { line };
    QString rest = metrics.elidedText(line, Qt::ElideMiddle, width * (kMaxRowsPerLine - 1));
    QStringList rows;
    while (!rest.isEmpty()) {
        if (metrics.horizontalAdvance(rest) <= width) {
            rows << rest;
            break;
        }
        // The longest start that fits, measured whole (character widths
        // added up come out narrower than the text).
        qsizetype low = 0, high = rest.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (metrics.horizontalAdvance(rest.left(mid)) <= width)
                low = mid;
            else
                high = mid - 1;
        }
        qsizetype n = std::max<qsizetype>(low, 1);
        if (n < rest.size() && rest[n].isLowSurrogate())
            n += n > 1 ? -1 : 1; // never half a character
        for (qsizetype k = n; k > n / 2; --k) {
            const QChar c = rest[k - 1];
            if (c == u'/' || c == u'\\' || c == u' ') {
                n = k;
                break;
            }
        }
        rows << rest.left(n);
        rest = rest.mid(n);
    }
    return rows;
}
} // namespace

std::unique_ptr<QMessageBox> makeMsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    auto box = std::make_unique<QMessageBox>(icon, title, QString(), buttons, owner);
    box->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // QMessageBox wraps at about 500 px; widen the text to its longest line
    // instead, as far as the screen allows, and fit what is longer (a pasted
    // path of 32,767 characters) into the screen's height, so that the
    // buttons stay on it.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label ? label->font() : box->font());
    const QRect area = screenArea(owner);
    const int width = std::max(widestBox(area.width()) - kBesideText, 100);
    const qsizetype maxRows = std::max((area.height() - kAroundText) / std::max(metrics.lineSpacing(), 1), 3);
    QStringList rows;
    for (const QString& line : keepEnds(lines.split(u'\n'), maxRows))
        rows += rowsOf(line, metrics, width);
    rows = keepEnds(rows, maxRows);
    lines = rows.join(u'\n');
    box->setText(lines);
    if (label) {
        int widest = 0;
        for (const QString& row : rows)
            widest = std::max(widest, metrics.horizontalAdvance(row));
        label->setMinimumWidth(std::min(widest + 2, width));
    }
    return box;
}

QMessageBox::StandardButton MsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    const QString& objectName)
{
    if (const UnattendedBoxes& told = unattended()) {
        told(title, text);
        if (defaultButton != QMessageBox::NoButton)
            return defaultButton;
        // The lowest of the buttons' flags.
        return static_cast<QMessageBox::StandardButton>(buttons.toInt() & -buttons.toInt());
    }
    auto box = makeMsgBox(owner, icon, title, text, buttons, defaultButton);
    if (!objectName.isEmpty())
        box->setObjectName(objectName);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

void setUnattendedBoxes(UnattendedBoxes told)
{
    unattended() = std::move(told);
}
