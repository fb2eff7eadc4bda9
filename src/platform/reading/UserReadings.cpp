// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading/UserReadings.h"

#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"

#include <QDir>
#include <QStringList>

#include <mutex>

namespace {
std::mutex g_mutex;
std::shared_ptr<const UserReadings> g_current = std::make_shared<const UserReadings>();

// Hiragana become katakana; nullopt when anything but kana and "ー" is left.
std::optional<QString> katakanaReading(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x3041 && u <= 0x3096)
            c = QChar(char16_t(u + 0x60));
        else if (!((u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC))
            return std::nullopt;
    }
    return out;
}
} // namespace

UserReadings UserReadings::parse(const QByteArray& bytes, int* badLines)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const QString text = bytes.startsWith(bom) ? QString::fromUtf8(bytes.mid(bom.size())) : fromCp932(bytes);
    UserReadings result;
    int bad = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0)
            line = line.left(hash);
        line = line.trimmed(); // also the CR of CR LF
        if (line.isEmpty())
            continue;
        const auto fields = line.split(u',');
        const QString written
            = fields.value(0).trimmed().toString().normalized(QString::NormalizationForm_KC);
        const auto reading = katakanaReading(fields.value(1).trimmed().toString());
        if (fields.size() != 2 || written.isEmpty() || !reading || reading->isEmpty()) {
            ++bad;
            continue;
        }
        result.m_readings.insert(written, *reading);
        qsizetype& longest = result.m_longest[written.front()];
        longest = std::max(longest, written.size());
    }
    if (badLines)
        *badLines = bad;
    return result;
}

std::optional<UserReadings::Match> UserReadings::longestMatch(QStringView text, qsizetype pos) const
{
    if (pos < 0 || pos >= text.size())
        return std::nullopt;
    const auto longest = m_longest.constFind(text[pos]);
    if (longest == m_longest.cend())
        return std::nullopt;
    for (qsizetype n = std::min(*longest, text.size() - pos); n > 0; --n) {
        const auto it = m_readings.constFind(text.mid(pos, n).toString());
        if (it != m_readings.cend())
            return Match { n, *it };
    }
    return std::nullopt;
}

UserReadings::LoadReport UserReadings::loadFolder(const QString& folder)
{
    LoadReport report;
    report.path = QDir(folder).filePath(QStringLiteral("yomi.csv"));
    auto readings = std::make_shared<UserReadings>();
    const FileAccess::ReadResult file = FileAccess::readRegularFile(report.path, kMaxFileBytes);
    if (file.ok()) {
        *readings = parse(file.bytes, &report.badLines);
        report.found = true;
        report.entries = int(readings->size());
    }
    setCurrent(std::move(readings));
    return report;
}

std::shared_ptr<const UserReadings> UserReadings::current()
{
    std::lock_guard lock(g_mutex);
    return g_current;
}

void UserReadings::setCurrent(std::shared_ptr<const UserReadings> readings)
{
    std::lock_guard lock(g_mutex);
    g_current = readings ? std::move(readings) : std::make_shared<const UserReadings>();
}
