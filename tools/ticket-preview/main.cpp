// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a ticket plugin to PNG, or says why the program would reject it.
//   ticket-preview [options] plugin.4SP ticket.png
#include "platform/gui/FontMap.h"
#include "platform/gui/PictureLoader.h"
#include "platform/tickets/TicketPlugin.h"
#include "platform/tickets/TicketPluginFormat.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {
// Converts to the locale's encoding for the terminal. The temporary byte array lives until fputs
// returns, so the pointer into it stays valid for the call.
void print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}
} // namespace

int main(int argc, char** argv)
{
    // Must run before QGuiApplication is constructed, since that is when Qt picks its platform
    // plugin. "offscreen" needs no display; a value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutes();

    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Draws a ticket plugin (.4SP) for one stop into a PNG file."));
    cli.addHelpOption();
    // Read once for both defaults. Two readings around midnight could pair the old date with the
    // new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QCommandLineOption stopName(QStringLiteral("stop-name"), QStringLiteral("Stop name."),
        QStringLiteral("text"), QStringLiteral("市役所前"));
    // The value stays text and goes to the drawing call as typed. In the default's format MM is
    // the month; Qt reads mm as minutes.
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Date, mm-dd-yyyy or yyyy/mm/dd."),
        QStringLiteral("text"), now.toString(QStringLiteral("MM-dd-yyyy")));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("Time, hh:mm:ss."),
        QStringLiteral("text"), now.toString(QStringLiteral("HH:mm:ss")));
    const QCommandLineOption route(
        QStringLiteral("route"), QStringLiteral("Route number."), QStringLiteral("n"), QStringLiteral("123"));
    const QCommandLineOption ticket(QStringLiteral("ticket"), QStringLiteral("Ticket number."),
        QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("Stop number (row)."),
        QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company index, -1 for none."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Enlarge the PNG by this factor."),
        QStringLiteral("n"), QStringLiteral("1"));
    cli.addOptions({ stopName, date, time, route, ticket, stop, company, scale });
    cli.addPositionalArgument(QStringLiteral("plugin"), QStringLiteral("The .4SP file."));
    cli.addPositionalArgument(QStringLiteral("png"), QStringLiteral("The picture to write."));
    // Ends the program itself after --help or on an unknown option, so the code below sees only
    // arguments that parsed.
    cli.process(app);
    // showHelp() doesn't return: it exits with code 2, so at(0) and at(1) below always find their
    // entries.
    if (cli.positionalArguments().size() != 2)
        cli.showHelp(2);
    const QString pluginPath = cli.positionalArguments().at(0);
    const QString pngPath = cli.positionalArguments().at(1);

    QString error;
    const auto plugin = loadTicketPlugin(pluginPath, &error);
    if (!plugin) {
        // The two-argument arg() fills both places in one pass, so a "%2" within the path is not
        // taken for a placeholder.
        print(QStringLiteral("%1: not a valid plugin: %2").arg(pluginPath, error));
        return 1;
    }
    // A reference into the loaded plugin, so plugin has to stay alive as long as info is used.
    const PlgInfo& info = plugin->info;
    // Each arg() fills the lowest number still open, so the order of the calls must follow the
    // numbering. Qt reads two digits, so %10 is the tenth value and not %1 followed by a zero.
    print(QStringLiteral("ticket %1 x %2 px; date %3, time %4, route %5, stop %6, barcode %7 (%8); "
                         "routes 1..%9; stops %10..%11; companies %12")
              .arg(info.TicketWidth)
              .arg(info.TicketHeight)
              .arg(info.CanPrintDate)
              .arg(info.CanPrintTime)
              .arg(info.CanPrintRoute)
              .arg(info.CanPrintStop)
              .arg(info.CanPrintBarcode)
              .arg(info.BarcodeCount)
              .arg(info.RouteMax)
              .arg(info.StopFirst)
              .arg(info.StopLast)
              .arg(info.CorpCount));

    // toInt() gives 0 for text that isn't a number, which the clamp lifts to 1; 20 comes down to
    // 8.
    const int factor = std::clamp(cli.value(scale).toInt(), 1, 8);
    QImage image(info.TicketWidth * factor, info.TicketHeight * factor, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first; the grey remains wherever the
    // plugin draws nothing.
    image.fill(Qt::lightGray);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        // The plugin draws in ticket pixels and the painter enlarges: with factor 3 the point (10,
        // 20) lands at (30, 60), matching the image's size.
        painter.scale(factor, factor);
        KV4_DrawSeiriken(pluginPath, painter, cli.value(stopName), cli.value(date), cli.value(time),
            cli.value(route).toInt(), static_cast<qint16>(cli.value(ticket).toInt()),
            static_cast<qint16>(cli.value(stop).toInt()), static_cast<qint16>(cli.value(company).toInt()));
    }
    if (!SavePicture(image, pngPath)) {
        print(QStringLiteral("%1: cannot write").arg(pngPath));
        return 1;
    }
    return 0;
}
