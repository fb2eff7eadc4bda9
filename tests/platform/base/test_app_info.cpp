// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/AppInfo.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A copy installed into any prefix (cmake --install --prefix) is known by the
// sample data installed beside it, not by the prefix the build was made for.
TEST(InstalledLayout, ABinFolderWithTheSampleDataBesideItIsAnInstallFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString data = AppInfo::installedDataFolder(bin);
    ASSERT_TRUE(data.startsWith(prefix.path() + u'/')) << data.toStdString();

    EXPECT_FALSE(AppInfo::isInstallFolder(bin)) << "a bare bin folder is a portable copy's";
    ASSERT_TRUE(QDir().mkpath(data));
    EXPECT_FALSE(AppInfo::isInstallFolder(bin)) << "the data folder without the sample data";
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("examples")));
    EXPECT_TRUE(AppInfo::isInstallFolder(bin));
    EXPECT_TRUE(AppInfo::isInstallFolder(bin + u'/'));
    EXPECT_FALSE(AppInfo::isInstallFolder(prefix.path())) << "the prefix itself holds no programs";
}
