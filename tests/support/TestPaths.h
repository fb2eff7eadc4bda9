// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Folders that tests read from or write to.
namespace TestPaths {
QString sourceDir();    // the repository
QString sharedDir();    // ../shared: real data and test data nobody here wrote
QString testData(const QString& relative); // ../shared/testdata/<relative>
QString realData(const QString& relative); // ../shared/realdata/<relative>
} // namespace TestPaths
