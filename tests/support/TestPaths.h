// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Folders that tests read from or write to.
namespace TestPaths {
QString sourceDir();    // the repository
QString dataDir();      // tests/data: real data and public test files nobody here wrote
QString testData(const QString& relative); // tests/data/testdata/<relative>
QString realData(const QString& relative); // tests/data/realdata/<relative>
} // namespace TestPaths
