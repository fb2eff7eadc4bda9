// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ".4SP" ticket plugin: the document is parsed, and a valid one is drawn
// for a stop, as the console's ticket preview draws it.
#include "FuzzSupport.h"

#include "platform/gui/FontMap.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "platform/tickets/TicketRenderer.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QGuiApplication>(argc, argv);
    installFontSubstitutes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString error;
    const auto plugin = parseTicketPlugin(fuzz::bytes(data, size), &error);
    if (!plugin) {
        fuzz::check(!error.isEmpty(), "a refused plugin says why");
        return 0;
    }
    TicketFields fields;
    fields.stopName = QStringLiteral("市役所前");
    fields.dateText = QStringLiteral("2024/02/29");
    fields.timeText = QStringLiteral("09:05:07");
    fields.routeNumber = 12345;
    fields.ticketNumber = -7;
    fields.stopNumber = 300;
    if (!plugin->companies.isEmpty())
        fields.company = plugin->companies.front();
    // The preview is small; what lies beyond the image is clipped as it is there.
    QImage image(160, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    drawTicket(painter, *plugin, fields);
    return 0;
}
