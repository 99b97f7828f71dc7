#pragma once
// An audio manager started on the kit's test pump (48000 Hz stereo), a time manager, and
// helpers for clips written by the test and sources on game objects.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitSystem.h"

class AudioClip;
class AudioManager;
class AudioSource;
class AudioListener;
namespace Orvex
{
class GameObject;
}

namespace audiotest
{
std::vector<int16_t> SineClip(unsigned frames);

// The pieces of the fixture for suites with fixtures of their own (the script host's).
// An audio manager on the test pump, set as the manager but not started.
AudioManager* MakePumpAudioManager();
void DestroyPumpAudioManager(AudioManager* manager);
// A clip over a sound-bank resource file of that name holding one 48000 Hz PCM16 WAV of
// the samples; the caller destroys it.
AudioClip* MakePumpClip(const std::vector<int16_t>& samples, int channels, const std::string& name);
std::vector<float> PumpOutput(AudioManager& manager, unsigned frames);

class AudioFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the manager (after the test's settings changes).
    void StartAudio();
    // A clip over a sound-bank resource holding one 48000 Hz PCM16 WAV of the samples.
    AudioClip& MakeClip(const std::vector<int16_t>& samples, int channels = 1);
    // A 2D source (pan level 0) on a new game object at the position.
    AudioSource& MakeSource(float x = 0, float y = 0, float z = 0);
    // A 2D source at the origin playing the clip, with the module updated once.
    AudioSource& MakePlayingSource(AudioClip& clip);
    AudioListener& MakeListener(float x = 0, float y = 0, float z = 0);
    // The module's update: audio manager, then sound manager.
    void UpdateAudio();
    std::vector<float> Pump(unsigned frames);

    AudioManager* manager = nullptr;
    std::vector<int16_t> clip;
    std::vector<Orvex::GameObject*> objects;
    std::vector<AudioClip*> clips;
    int made = 0;
};
} // namespace audiotest
