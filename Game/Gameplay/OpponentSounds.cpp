#include "Game/Gameplay/OpponentSounds.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Math/Random.h"

namespace Game
{
void PlayOpponentSound(const Ref<OrvexEngine::AudioClip>& clip, float volume)
{
    if (EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(clip, volume, true, 0, false);
}

void PlayRandomOpponentSound(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips, float volume)
{
    if (clips.IsNull() || clips.Length() == 0)
        return;
    PlayOpponentSound(clips.Get(OrvexEngine::Random::Range(0, clips.Length())), volume);
}
} // namespace Game
