// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechComponent.h"

#include "platform/speech/SpeechEngine.h"

#include <mutex>

std::shared_ptr<SpeechComponent> createSpeechComponent()
{
    // One engine for the process; a second request shares it.
    static std::mutex mutex;
    static std::weak_ptr<SpeechEngine> shared;
    std::lock_guard lock(mutex);
    if (auto engine = shared.lock())
        return engine;
    auto engine = SpeechEngine::create();
    shared = engine;
    return engine;
}
