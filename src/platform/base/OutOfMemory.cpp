// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/OutOfMemory.h"

#include <cstdlib>
#include <exception>
#include <new>

#include <unistd.h>

namespace {
QByteArray outOfMemoryLine;
std::terminate_handler previousHandler = nullptr;

[[noreturn]] void onTerminate()
{
    // The uncaught exception is still current here, and rethrowing it is how its type is learned;
    // it is null when terminate was called without one.
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc&) {
            const QByteArray& line = outOfMemoryLine;
            if (::write(STDERR_FILENO, line.constData(), static_cast<size_t>(line.size())) < 0) {
                // Nothing more can be said.
            }
            ::_exit(1);
        } catch (...) {
        }
    }
    // Every other cause of termination ends up here, with abort as the fallback should the earlier
    // handler return.
    if (previousHandler)
        previousHandler();
    std::abort();
}
} // namespace

void installOutOfMemoryExit(const QByteArray& line)
{
    outOfMemoryLine = line.endsWith('\n') ? line : line + '\n';
    const std::terminate_handler previous = std::set_terminate(onTerminate);
    // On a second install the previous handler is onTerminate itself; storing it would make it
    // call itself without end.
    if (previous != onTerminate)
        previousHandler = previous;
}
