// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/OsVersion.h"

#include <cstring>

// Gives the same fixed answer on every host; a record whose size field is neither 148 nor 156 is
// left untouched and gets 0.
qint32 GetVersionExA(OSVERSIONINFOA& info)
{
    if (info.dwOSVersionInfoSize != 148 && info.dwOSVersionInfoSize != 156)
        return 0;
    info.dwMajorVersion = 10;
    info.dwMinorVersion = 0;
    info.dwBuildNumber = 19045;
    info.dwPlatformId = 2;
    std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
    return 1;
}
