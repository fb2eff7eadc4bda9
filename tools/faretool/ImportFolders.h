// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// Where an import puts its files: each route's fare file in the fare folder,
// its broadcast script (and whatever else FD40 reads beside the scripts) in
// the broadcast folder, the two data folders of FD40's options. Every file
// an import writes is named here.
struct ImportFolders {
    QString fare;
    QString broadcast;

    QString farePath(int number) const;   // N.hy3
    QString scriptPath(int number) const; // Ntp.csv
    // A file of the broadcast folder by its name.
    QString broadcastFile(const QString& name) const;
    // The fare file and the script of each route number.
    QStringList routeFiles(const QList<int>& numbers) const;
    // Creates the folders that are not there; false, with the message said,
    // when one cannot be made.
    bool make() const;
};
