// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tickets/TicketPlugin.h"

#include "platform/base/FileAccess.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "platform/tickets/TicketRenderer.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <atomic>

namespace {
// A file is parsed again only when one of these changes.
struct Stamp {
    // A negative size marks an entry that must not be cached: readPlugin sets it and
    // loadTicketPlugin tests for it. Real sizes start at 0, so the two cannot be confused.
    qint64 size = -1;
    qint64 modifiedMs = 0;
    bool operator==(const Stamp&) const = default;
};

// Failures are cached as well: plugin stays null and error holds the reason, so a broken file is
// not parsed again until its stamp changes.
struct Entry {
    Stamp stamp;
    std::shared_ptr<const TicketPluginData> plugin; // null: not a valid plugin
    QString error;
};

// A preview asks for the same one or two plugins over and over; a handful of
// entries is plenty, and the table never grows without bound.
constexpr qsizetype kMaxEntries = 32;

// Guards cache. It has to be held while an iterator into the table is in use, because an insert or
// clear by another thread would invalidate it.
QMutex cacheMutex;
QHash<QString, Entry> cache;
// Atomic because ticketPluginParseCount reads it without taking cacheMutex.
std::atomic<quint64> parses { 0 };

Entry readPlugin(const QString& path, const Stamp& stamp)
{
    Entry entry { stamp, nullptr, {} };
    // The real stamp is kept here, so the refusal is cached like a parse error. A file of exactly
    // 1048576 bytes still passes.
    if (stamp.size > TicketFormat::kMaxFileBytes) {
        entry.error = QStringLiteral("larger than %1 bytes").arg(TicketFormat::kMaxFileBytes);
        return entry;
    }
    // A file swapped for a FIFO or device since the check is refused too.
    const FileAccess::ReadResult read = FileAccess::readRegularFile(path, TicketFormat::kMaxFileBytes);
    if (!read.ok()) {
        entry.error = FileAccess::describe(read);
        entry.stamp.size = -1; // unreadable now, perhaps readable later: do not keep
        return entry;
    }
    // Counts attempts: a document that parseTicketPlugin rejects is included, an oversized or
    // unreadable file is not.
    ++parses;
    if (auto plugin = parseTicketPlugin(read.bytes, &entry.error))
        entry.plugin = std::make_shared<const TicketPluginData>(std::move(*plugin));
    return entry;
}

TicketFields fieldsFor(const TicketPluginData& plugin, const QString& stopName, const QString& dateText,
    const QString& timeText, qint32 routeNumber, qint16 ticketNumber, qint16 stopNumber, qint16 companyIndex)
{
    TicketFields f;
    f.stopName = stopName;
    f.dateText = dateText;
    f.timeText = timeText;
    f.routeNumber = routeNumber;
    f.ticketNumber = ticketNumber;
    f.stopNumber = stopNumber;
    // With three companies, 0 to 2 pick a name; -1 and 3 leave company empty.
    if (companyIndex >= 0 && companyIndex < plugin.companies.size())
        f.company = plugin.companies[companyIndex];
    return f;
}
} // namespace

std::shared_ptr<const TicketPluginData> loadTicketPlugin(const QString& path, QString* error)
{
    if (error)
        error->clear();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no file given");
        return nullptr;
    }
    const QFileInfo info(FileAccess::findIgnoringCase(path));
    // Only a plain file: a FIFO or a device would block or never end.
    if (!info.isFile()) {
        if (error)
            *error = info.exists() ? QStringLiteral("not a plain file") : QStringLiteral("no such file");
        return nullptr;
    }
    const Stamp stamp { info.size(), info.lastModified().toMSecsSinceEpoch() };
    const QString key = info.absoluteFilePath();

    // Held through reading and parsing, so threads that ask for the same new file at once parse it
    // a single time. Requests for other plugins wait meanwhile.
    QMutexLocker lock(&cacheMutex);
    auto it = cache.constFind(key);
    if (it == cache.constEnd() || !(it->stamp == stamp)) {
        Entry entry = readPlugin(info.filePath(), stamp); // as found, whatever its case
        if (entry.stamp.size < 0) {
            if (error)
                *error = entry.error;
            return nullptr;
        }
        // Only a new key makes the table grow, so replacing a stale entry never empties it. The
        // 33rd distinct path clears all 32 entries and is then stored alone. Plugins already
        // handed out survive, since their holders share ownership.
        if (cache.size() >= kMaxEntries && !cache.contains(key))
            cache.clear();
        it = cache.insert(key, std::move(entry));
    }
    if (error)
        *error = it->error;
    // The pointer is copied before the lock is released and the data is const, so the caller can
    // read it without the mutex and keep it after the entry is gone.
    return it->plugin;
}

quint64 ticketPluginParseCount()
{
    return parses.load();
}

qint32 KV4_GetPlgInfo(const QString& path, PlgInfo& info)
{
    const auto plugin = loadTicketPlugin(path);
    if (!plugin)
        return 0;
    info = plugin->info;
    return 1;
}

void KV4_SetPlgComment(const QString& path, QWidget* textBox)
{
    const auto plugin = loadTicketPlugin(path);
    if (!plugin || !textBox)
        return;
    // The plain-text setters show any markup in the notes literally. A line edit has a single
    // line, so breaks become spaces there; a widget of another kind is left as it is.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox))
        plain->setPlainText(plugin->notes);
    else if (auto* rich = qobject_cast<QTextEdit*>(textBox))
        rich->setPlainText(plugin->notes);
    else if (auto* line = qobject_cast<QLineEdit*>(textBox))
        line->setText(QString(plugin->notes).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void KV4_SetCorpAddList(const QString& path, QComboBox* comboBox)
{
    const auto plugin = loadTicketPlugin(path);
    if (!plugin || !comboBox)
        return;
    comboBox->addItems(plugin->companies);
}

void KV4_DrawSeiriken(const QString& path, QPaintDevice* device, const QString& stopName,
    const QString& dateText, const QString& timeText, qint32 routeNumber, qint16 ticketNumber,
    qint16 stopNumber, qint16 companyIndex, QString* shownText)
{
    // Cleared before the early returns, so a failed call does not leave the texts of an earlier
    // ticket.
    if (shownText)
        shownText->clear();
    if (!device || device->width() <= 0 || device->height() <= 0)
        return;
    // Loaded before the painter is opened, so an invalid plugin leaves the device untouched.
    const auto plugin = loadTicketPlugin(path);
    if (!plugin)
        return;
    QPainter painter(device);
    QStringList shown;
    drawTicket(painter, *plugin,
        fieldsFor(*plugin, stopName, dateText, timeText, routeNumber, ticketNumber, stopNumber, companyIndex),
        shownText ? &shown : nullptr);
    if (shownText)
        *shownText = shown.join(QLatin1Char('\n'));
}

void KV4_DrawSeiriken(const QString& path, QPainter& painter, const QString& stopName,
    const QString& dateText, const QString& timeText, qint32 routeNumber, qint16 ticketNumber,
    qint16 stopNumber, qint16 companyIndex)
{
    const auto plugin = loadTicketPlugin(path);
    if (!plugin)
        return;
    drawTicket(painter, *plugin,
        fieldsFor(
            *plugin, stopName, dateText, timeText, routeNumber, ticketNumber, stopNumber, companyIndex));
}
