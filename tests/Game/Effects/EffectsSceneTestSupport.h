#pragma once
// The effects tests over the menus' scene, with audio on the kit's test pump: clips of known
// samples, the mixer's output block by block, and the sound helper's registry, sprite pages,
// fade and letter box emptied around each test.
#include <vector>
#include "ScriptAPI/AudioClip.h"
#include "tests/Game/Menus/MenusSceneTestSupport.h"

class AudioClip;
class AudioManager;

namespace effectstest
{
// Audio on the test pump for one test's life.
class PumpAudio
{
public:
    void Start();
    // Ends the helper's sources and objects; the scene's own go with the scene.
    void EndSources();
    // After the scene: the manager and the clips.
    void Shutdown();
    // A mono 48000 Hz clip of those samples.
    Ref<OrvexEngine::AudioClip> Clip(const std::vector<int16_t>& samples);
    // A mono clip of a constant level, frames long.
    Ref<OrvexEngine::AudioClip> Level(int16_t level, unsigned frames) { return Clip(std::vector<int16_t>(frames, level)); }
    // The audio module's update, then frames of the mixer's output (left channel).
    std::vector<float> Mix(unsigned frames);

    AudioManager* audio = nullptr;

private:
    std::vector<::AudioClip*> m_Clips;
};

// The live game objects of that name.
int CountObjects(const char* name);

class EffectsSceneTest : public menutest::MenusSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ref<OrvexEngine::AudioClip> Clip(const std::vector<int16_t>& samples) { return pump.Clip(samples); }
    Ref<OrvexEngine::AudioClip> Level(int16_t level, unsigned frames) { return pump.Level(level, frames); }
    std::vector<float> Mix(unsigned frames) { return pump.Mix(frames); }

    PumpAudio pump;
};
} // namespace effectstest
