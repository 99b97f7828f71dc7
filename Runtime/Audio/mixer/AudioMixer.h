#pragma once
// What the audio system does with a mixer: builds its runtime on first use, updates it each
// frame, routes its master group into the listener's effect group (or another mixer's
// group), hands out its groups' channel groups and releases it with the audio system. The
// mixer asset itself (its stored form and scripting side) gives the constant.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Audio/mixer/AudioMixerConstant.h"

struct AudioMixerRuntime;
class AudioSource;
namespace AudioKit
{
class ChannelGroup;
}

class AudioMixer
{
public:
    explicit AudioMixer(const AudioMixerConstant* constant, std::string name = std::string());
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool EnsureInitialized();
    void Update(float deltaTime);
    void UpdateRouting();
    // Null when audio is off or no group has the identifier; "MuteGroup" for a muted group.
    AudioKit::ChannelGroup* GetGroupChannelGroup(const AudioMixerConstant::GroupIdentifier& group);
    void ResumeProcessingChain();
    void Release();
    // Mute and solo flags changed in the constant; the sources are rerouted, since muted
    // groups hand out "MuteGroup".
    void ApplyMuteSolo();
    // Sources whose output is one of this mixer's groups; a mixer going away clears theirs.
    void AddRoutedSource(AudioSource* source);
    void RemoveRoutedSource(AudioSource* source);

    AudioMixerRuntime* GetRuntime() const { return m_Runtime; }
    void SetStartSnapshot(int index) { m_StartSnapshot = index; }
    void SetSuspend(bool enabled, float thresholdDB)
    {
        m_SuspendEnabled = enabled;
        m_SuspendThresholdDB = thresholdDB;
    }
    // The group of another mixer this one plays into; none by default.
    void SetOutput(AudioMixer* mixer, const AudioMixerConstant::GroupIdentifier* group);

private:
    // Hangs the master group below the output target: the post-build step, so a mixer is
    // heard as soon as it is built.
    void RouteToOutput();

    const AudioMixerConstant* m_Constant;
    AudioMixerRuntime* m_Runtime = nullptr;
    int m_StartSnapshot = 0;
    bool m_SuspendEnabled = false;
    float m_SuspendThresholdDB = -80.0f;
    AudioMixer* m_OutputMixer = nullptr;
    uint8_t m_OutputGroup[16] = {};
    std::string m_Name;
    std::vector<AudioSource*> m_RoutedSources;
};
