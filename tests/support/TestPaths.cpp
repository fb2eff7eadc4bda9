// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPaths.h"

#include <QDir>

namespace TestPaths {
// Builds the folder paths for tests from two strings fixed at build time. Test and real data both
// hang off sharedDir, which also resolves ".." parts.
QString sourceDir() { return QStringLiteral(FD40_SOURCE_DIR); }
QString sharedDir() { return QDir::cleanPath(QStringLiteral(FD40_SHARED_DIR)); }
QString testData(const QString& relative) { return sharedDir() + "/testdata/" + relative; }
QString realData(const QString& relative) { return sharedDir() + "/realdata/" + relative; }
} // namespace TestPaths
