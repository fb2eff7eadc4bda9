// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>

class QComboBox;
class QPaintDevice;
class QPainter;
class QWidget;
struct TicketPluginData;

// What a ticket plugin (".4SP") can do, as the plugin host reports it: 14
// little-endian int32, 56 bytes. The caller zeroes it before asking.
struct PlgInfo {
    qint32 Reserved = 0; // the plugin's format version; callers never read it
    qint32 TicketWidth = 0; // px
    qint32 TicketHeight = 0; // px
    qint32 CanPrintDate = 0; // 1 = can; any other value = cannot
    qint32 CanPrintTime = 0;
    qint32 CanPrintRoute = 0;
    qint32 CanPrintStop = 0;
    qint32 CanPrintBarcode = 0;
    qint32 BarcodeCount = 0;
    qint32 RouteMax = 0; // settable routes are 1..RouteMax
    qint32 BarcodeSerial = 0; // 1 = routes by serial numbers, else route + outbound/return flag
    qint32 StopFirst = 0;
    qint32 StopLast = 0;
    qint32 CorpCount = 0; // company names offered; 1 or more = switchable
};
static_assert(sizeof(PlgInfo) == 56);

// The ticket-plugin host. A plugin is a declarative JSON document (see
// docs/ticket-plugins.md): nothing in it is ever run. Each file is parsed once
// and kept until its size or modification time changes. None of these
// functions reports a failure: a path that is not a valid plugin gives 0 or
// leaves the target as it was.

// 0 when the file is not a valid plugin; otherwise 1 with info filled.
qint32 KV4_GetPlgInfo(const QString& path, PlgInfo& info);

// Replaces the text of the notes box (a QPlainTextEdit, QTextEdit or QLineEdit)
// with the plugin's notes.
void KV4_SetPlgComment(const QString& path, QWidget* textBox);

// Appends the plugin's company names to the combo box; does not clear it.
void KV4_SetCorpAddList(const QString& path, QComboBox* comboBox);

// Draws the ticket with its top-left corner at the device's origin, in the
// device's logical px. companyIndex picks one of the plugin's company names
// (-1 or out of range: none). With shownText, that is set to the texts drawn
// on the ticket, one a line in the order drawn (empty when nothing was drawn).
void KV4_DrawSeiriken(const QString& path, QPaintDevice* device, const QString& stopName,
    const QString& dateText, const QString& timeText, qint32 routeNumber, qint16 ticketNumber,
    qint16 stopNumber, qint16 companyIndex, QString* shownText = nullptr);
// The same onto a painter that is already active.
void KV4_DrawSeiriken(const QString& path, QPainter& painter, const QString& stopName,
    const QString& dateText, const QString& timeText, qint32 routeNumber, qint16 ticketNumber,
    qint16 stopNumber, qint16 companyIndex);

// The parsed plugin behind these functions, from the cache: null when the file
// is not a valid plugin, with the reason in error (for authors' tools).
std::shared_ptr<const TicketPluginData> loadTicketPlugin(const QString& path, QString* error = nullptr);
// How many times a plugin file has been read and parsed since start-up.
quint64 ticketPluginParseCount();
