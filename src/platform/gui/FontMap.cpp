// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FontMap.h"

#include <QFont>

#include <array>
#include <chrono>
#include <fontconfig/fontconfig.h>
#include <future>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
struct FaceSubstitute {
    const char16_t* requested;
    const char16_t* installed;
};

constexpr std::array kSubstitutes{
    FaceSubstitute{u"ＭＳ ゴシック", u"IPAGothic"},
    FaceSubstitute{u"ＭＳ 明朝", u"IPAMincho"},
    FaceSubstitute{u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    FaceSubstitute{u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    FaceSubstitute{u"ＭＳ ＵＩ ゴシック", u"IPAPGothic"},
    // A geometric sans with full-width digits, drawn unlike the Gothic that
    // stands in for "ＭＳ Ｐゴシック", so a label switched to it shows.
    FaceSubstitute{u"ノクタ数字平体", u"M PLUS 1"},
    // Without it, the fixed-pitch Gothic still differs from the proportional.
    FaceSubstitute{u"ノクタ数字平体", u"IPAGothic"},
};
} // namespace

void installFontSubstitutes()
{
    for (const auto& s : kSubstitutes)
        QFont::insertSubstitution(QString::fromUtf16(s.requested), QString::fromUtf16(s.installed));
}

QString substituteFace(const QString& requested)
{
    for (const auto& s : kSubstitutes)
        if (requested == QString::fromUtf16(s.requested))
            return QString::fromUtf16(s.installed);
    return requested;
}

namespace {
// Joined at exit at the latest, so that a short run does not end inside the
// library.
struct FontConfigLoader {
    std::thread thread;
    std::future<void> read;
    ~FontConfigLoader()
    {
        if (thread.joinable())
            thread.join();
    }
} g_fontConfig;

// How long the first caption waits for a reading that is behind.
constexpr std::chrono::milliseconds kLongestWait { 10 };
} // namespace

void loadFontConfigInBackground()
{
    if (g_fontConfig.thread.joinable())
        return;
    std::promise<void> done;
    g_fontConfig.read = done.get_future();
    g_fontConfig.thread = std::thread([done = std::move(done)]() mutable {
#ifdef __linux__
        // At the lowest priority: the toolkit's set-up meanwhile waits on the
        // X server again and again, and each time it is woken on a processor
        // this thread holds, it would wait for it.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
        FcInit();
        done.set_value();
    });
}

void waitForFontConfig()
{
    // Not waited for long: at the lowest priority on a busy machine it may be
    // far behind, and the first caption then reads the configuration itself.
    if (g_fontConfig.read.valid())
        g_fontConfig.read.wait_for(kLongestWait);
}
