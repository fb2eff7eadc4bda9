// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/OutOfMemory.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

// A failed allocation that nobody catches, on the main thread or another,
// ends with the program's line and status 1; any other escaped exception
// still aborts.
TEST(OutOfMemoryExit, EndsWithTheLineAndStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto uncaught = [](auto thrown) {
        installOutOfMemoryExit("prog: out of memory");
        std::thread([&] { throw thrown; }).join();
    };
    EXPECT_EXIT(uncaught(std::bad_alloc()), ::testing::ExitedWithCode(1), "^prog: out of memory\n$");
    EXPECT_EXIT(uncaught(std::bad_array_new_length()), ::testing::ExitedWithCode(1), "out of memory");
    EXPECT_DEATH(uncaught(std::runtime_error("other")), "");
}
