/*
 * Provides no speech component: the factory returns null, so callers must test for it.
 */
#include "platform/SpeechComponent.h"

std::shared_ptr<SpeechComponent> createSpeechComponent()
{
    return nullptr;
}
