/*
 * Stands in for ticket plug-ins with functions that do nothing: the information query returns 0
 * and leaves info as it was, and the comment box and company list are not modified. Drawing on a
 * device goes through the painter overload, which draws nothing.
 */
#include "platform/TicketPlugin.h"

#include <QComboBox>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

qint32 KV4_GetPlgInfo(const QString& path, PlgInfo& info)
{
    Q_UNUSED(path);
    Q_UNUSED(info);
    return 0;
}

void KV4_SetPlgComment(const QString& path, QWidget* textBox)
{
    Q_UNUSED(path);
    Q_UNUSED(textBox);
}

void KV4_SetCorpAddList(const QString& path, QComboBox* comboBox)
{
    Q_UNUSED(path);
    Q_UNUSED(comboBox);
}

void KV4_DrawSeiriken(const QString& path, QPaintDevice* device, const QString& stopName,
    const QString& dateText, const QString& timeText, qint32 routeNumber, qint16 ticketNumber,
    qint16 stopNumber, qint16 companyIndex)
{
    // A null device is refused before a painter is opened on it.
    if (!device)
        return;
    // The painter ends its work on the device when it leaves scope, after the overload returns.
    QPainter painter(device);
    KV4_DrawSeiriken(path, painter, stopName, dateText, timeText, routeNumber, ticketNumber, stopNumber,
        companyIndex);
}

void KV4_DrawSeiriken(const QString& path, QPainter& painter, const QString& stopName,
    const QString& dateText, const QString& timeText, qint32 routeNumber, qint16 ticketNumber,
    qint16 stopNumber, qint16 companyIndex)
{
    Q_UNUSED(path);
    Q_UNUSED(painter);
    Q_UNUSED(stopName);
    Q_UNUSED(dateText);
    Q_UNUSED(timeText);
    Q_UNUSED(routeNumber);
    Q_UNUSED(ticketNumber);
    Q_UNUSED(stopNumber);
    Q_UNUSED(companyIndex);
}
