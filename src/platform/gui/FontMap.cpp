// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FontMap.h"

#include <QFont>

#include <array>
#include <fontconfig/fontconfig.h>
#include <thread>
#include <utility>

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
    ~FontConfigLoader()
    {
        if (thread.joinable())
            thread.join();
    }
} g_fontConfig;
} // namespace

void loadFontConfigInBackground()
{
    if (!g_fontConfig.thread.joinable())
        g_fontConfig.thread = std::thread([] { FcInit(); });
}

void waitForFontConfig()
{
    if (g_fontConfig.thread.joinable())
        g_fontConfig.thread.join();
}
