// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPaths.h"

namespace TestPaths {
// FD40_SOURCE_DIR has to be a string literal given by the build, as QStringLiteral makes its text
// when the code is compiled.
QString sourceDir() { return QStringLiteral(FD40_SOURCE_DIR); }
QString dataDir() { return sourceDir() + "/tests/data"; }
QString testData(const QString& relative) { return dataDir() + "/testdata/" + relative; }
QString realData(const QString& relative) { return dataDir() + "/realdata/" + relative; }
} // namespace TestPaths
