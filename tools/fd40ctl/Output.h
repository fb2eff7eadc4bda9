// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QTextStream>

// fd40ctl's standard output and error, and its one way of giving up.
inline QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

inline QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Says why on standard error; gives the exit status 1.
inline int refused(const QString& message)
{
    err() << "fd40ctl: " << message << Qt::endl;
    return 1;
}
