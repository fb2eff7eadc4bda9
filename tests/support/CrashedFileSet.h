// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/FileAccess.h"

#include <QByteArray>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <utility>
#include <vector>

namespace CrashedFileSet {

// Writes the files as one FileSet in a child process that dies (_exit, as a
// kill -9 would leave it) just before the nth step of the writer, counting
// every step, or before the nth step named step when one is given. True when
// the child died there, false when the set was written whole before it.
inline bool writeAndDie(const std::vector<std::pair<QString, QByteArray>>& files, int nth, const char* step = nullptr)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int calls = 0;
        FileAccess::setWriteFaultForTesting([&](const char* s) {
            if ((!step || std::strcmp(s, step) == 0) && ++calls == nth)
                ::_exit(3);
            return 0;
        });
        FileAccess::FileSet set;
        for (const auto& [path, bytes] : files)
            set.add(path, bytes);
        ::_exit(set.commit().ok() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

} // namespace CrashedFileSet
