// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateText.h"

#include "Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace StateText {
namespace {
// Writes the console's state map as a block of labelled lines, as one line or as compact JSON.
// block and line pick the properties they know by name and share the helpers for stop, switches
// and cells, while json walks the whole map, so a property added to the console appears there with
// no change here. A name absent from the map reads as 0, false or empty text and is no error.
constexpr int kCellsALine = 10;

QString onOff(bool on)
{
    return on ? Msg::tr("on") : Msg::tr("off");
}

QString cellRow(const QStringList& cells, int first, int count)
{
    QString row;
    // The second bound lets the last row be short: of 25 cells, first 20 and count 10 give 5.
    for (int i = first; i < first + count && i < cells.size(); ++i)
        row += u'[' + cells[i] + u']';
    return row;
}

QString stopText(const QVariantMap& s)
{
    const int stop = s.value(QStringLiteral("Stop")).toInt();
    // Stops count from 1, so 0 means no route; a missing value reads as 0 too.
    if (stop == 0)
        return Msg::tr("no route set");
    return QStringLiteral("%1/%2 %3")
        .arg(stop)
        .arg(s.value(QStringLiteral("StopCount")).toInt())
        .arg(s.value(QStringLiteral("StopName")).toString());
}
} // namespace

QString block(const QVariantMap& s)
{
    const QStringList cells = s.value(QStringLiteral("Cells")).toStringList();
    QString out;
    const auto add = [&out](const QString& label, const QString& value) {
        // Padding to 14 characters lines up the values; a longer label is not cut but pushes its
        // value to the right.
        out += label.leftJustified(14) + value + u'\n';
    };
    add(Msg::tr("route"),
        Msg::tr("%1, section %2")
            .arg(s.value(QStringLiteral("Route")).toString())
            .arg(s.value(QStringLiteral("Section")).toInt()));
    add(Msg::tr("stop"), stopText(s));
    add(Msg::tr("late night"), onOff(s.value(QStringLiteral("LateNight")).toBool()));
    add(Msg::tr("erased"), onOff(s.value(QStringLiteral("Erased")).toBool()));
    add(Msg::tr("backlight"), s.value(QStringLiteral("Backlight")).toString().toUpper());
    add(Msg::tr("speech"),
        s.value(QStringLiteral("SpeechAvailable")).toBool() ? Msg::tr("available") : Msg::tr("not available"));
    add(Msg::tr("announcement"),
        QStringLiteral("%1/%2")
            .arg(s.value(QStringLiteral("AnnouncementIndex")).toInt())
            .arg(s.value(QStringLiteral("AnnouncementCount")).toInt()));
    // Labels count from 1: first 10 gives 11-20. An empty list adds no line.
    for (int first = 0; first < cells.size(); first += kCellsALine)
        add(Msg::tr("cells %1-%2").arg(first + 1).arg(first + kCellsALine), cellRow(cells, first, kCellsALine));
    return out;
}

QString line(const QVariantMap& s)
{
    const QStringList cells = s.value(QStringLiteral("Cells")).toStringList();
    return Msg::tr("route %1-%2 | stop %3 | late night %4 | erased %5 | backlight %6 | %7")
        .arg(s.value(QStringLiteral("Route")).toString())
        .arg(s.value(QStringLiteral("Section")).toInt())
        .arg(stopText(s), onOff(s.value(QStringLiteral("LateNight")).toBool()),
            onOff(s.value(QStringLiteral("Erased")).toBool()),
            s.value(QStringLiteral("Backlight")).toString().toUpper(), cellRow(cells, 0, static_cast<int>(cells.size())));
}

QByteArray json(const QVariantMap& s)
{
    QJsonObject object;
    for (auto it = s.cbegin(); it != s.cend(); ++it) {
        QString key = it.key();
        // An empty key has no first character to change. LateNight becomes lateNight.
        if (!key.isEmpty())
            key[0] = key[0].toLower();
        object.insert(key, QJsonValue::fromVariant(it.value()));
    }
    // Compact adds no newline, so whoever prints this ends the line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace StateText
