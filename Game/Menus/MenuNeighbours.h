#pragma once
// What the menu layer uses of the parts above it and of the services that come with later
// work: the sound helper and screen fade (the game's effects), the snapped-view overlay and
// the loading spinner (whose showing blocks every button), and the coin display's plus
// button. Each is reached through its current link; none set means the neighbour is not
// there: nothing sounds, nothing fades, nothing is showing.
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

class MenuServicesLink
{
public:
    virtual ~MenuServicesLink() = default;
    // The snapped-view overlay's object is active in the hierarchy.
    virtual bool SnapViewShowing() const = 0;
    // The loading spinner's class-wide flag.
    virtual bool SpinnerShowing() const = 0;
    // The plus button beside the coin display.
    virtual void SetButtonBuyingActive(bool active) = 0;
    static MenuServicesLink* current;
};
} // namespace Game
