// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportFolders.h"

#include "ToolIo.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Gives tr() the context "faretool", since the struct itself is no QObject.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(faretool)
};
} // namespace

QString ImportFolders::farePath(int number) const
{
    return QDir(fare).filePath(QString::number(number) + QStringLiteral(".hy3"));
}

QString ImportFolders::scriptPath(int number) const
{
    // Route 12 gives 12tp.csv.
    return broadcastFile(QString::number(number) + QStringLiteral("tp.csv"));
}

QString ImportFolders::broadcastFile(const QString& name) const
{
    // Only joins the path, without looking at the disk; an absolute name comes back unchanged.
    return QDir(broadcast).filePath(name);
}

QStringList ImportFolders::routeFiles(const QList<int>& numbers) const
{
    // Two paths a route, fare file first, in the order given; repeated numbers are kept.
    QStringList paths;
    for (const int n : numbers)
        paths << farePath(n) << scriptPath(n);
    return paths;
}

bool ImportFolders::make() const
{
    // mkpath makes missing parents too and succeeds on a folder already there. If the second
    // folder fails, the first stays.
    for (const QString& folder : { fare, broadcast })
        if (!QDir().mkpath(folder)) {
            ToolIo::fail(Msg::tr("%1: cannot create the folder").arg(folder));
            return false;
        }
    return true;
}
