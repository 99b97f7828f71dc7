#pragma once
// The menus' sounds and screen fade, as the game's effects give them and the menus' tests
// record them. None set: nothing sounds, nothing fades.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class AudioClip;
}

namespace Game
{
class MenuEffectsLink
{
public:
    virtual ~MenuEffectsLink() = default;
    virtual void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                           bool loop) = 0;
    virtual void FadeOut(float duration) = 0;
    static MenuEffectsLink* current;
};

} // namespace Game
