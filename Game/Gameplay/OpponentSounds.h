#pragma once
// The opponents' sounds through the game's sound helper: several may play at once, as
// sound effects, never looped. Nothing plays without the helper or for a missing clip.
#include "Platform/ScriptingRuntime/ScriptArray.h"

namespace OrvexEngine
{
class AudioClip;
}

namespace Game
{
void PlayOpponentSound(const Ref<OrvexEngine::AudioClip>& clip, float volume);
// One clip of the list at random; nothing for an empty or missing list.
void PlayRandomOpponentSound(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips, float volume);
} // namespace Game
