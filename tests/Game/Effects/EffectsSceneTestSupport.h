#pragma once
// The effects tests over the menus' scene, with audio on the kit's test pump: clips of known
// samples, the mixer's output block by block, and the sound helper's registry emptied around
// each test.
#include <vector>
#include "tests/Game/Menus/MenusSceneTestSupport.h"
#include "ScriptAPI/AudioClip.h"

class AudioClip;
class AudioManager;

namespace effectstest
{
class EffectsSceneTest : public menutest::MenusSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A mono 48000 Hz clip of those samples.
    Ref<OrvexEngine::AudioClip> Clip(const std::vector<int16_t>& samples);
    // A mono clip of a constant level, frames long.
    Ref<OrvexEngine::AudioClip> Level(int16_t level, unsigned frames);
    // The audio module's update, then frames of the mixer's output (left channel).
    std::vector<float> Mix(unsigned frames);
    // The live source objects of that name.
    int CountObjects(const char* name) const;

    AudioManager* audio = nullptr;

private:
    std::vector<::AudioClip*> m_Clips;
};
} // namespace effectstest
