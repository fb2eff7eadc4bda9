// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

// The system's version record as the Windows version call fills it. This
// platform reports itself as the current NT family (platform 2, version 10.0),
// which is what the display controls tune their rendering to.
struct OSVERSIONINFOA {
    quint32 dwOSVersionInfoSize = 148; // bytes; the caller sets it
    quint32 dwMajorVersion = 0;
    quint32 dwMinorVersion = 0;
    quint32 dwBuildNumber = 0;
    quint32 dwPlatformId = 0; // 1 = the Windows 95 family, 2 = NT
    char szCSDVersion[128] {};
};

// Fills info and returns non-zero, or returns 0 when dwOSVersionInfoSize is
// not 148 (or 156, the extended record).
qint32 GetVersionExA(OSVERSIONINFOA& info);
