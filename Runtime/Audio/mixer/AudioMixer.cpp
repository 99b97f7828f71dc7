#include "Runtime/Audio/mixer/AudioMixer.h"
#include <algorithm>
#include <cstring>
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/mixer/AudioMixerMath.h"
#include "Runtime/Audio/mixer/AudioMixerRuntime.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
bool AudioOff()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->IsAudioDisabled() || manager->GetFMODSystem() == nullptr;
}
} // namespace

AudioMixer::AudioMixer(const AudioMixerConstant* constant, std::string name) : m_Constant(constant), m_Name(std::move(name)) {}

AudioMixer::~AudioMixer()
{
    for (AudioSource* source : std::vector<AudioSource*>(m_RoutedSources))
        source->SetOutputAudioMixerGroup(nullptr, nullptr);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveMixer(this);
    Release();
}

bool AudioMixer::EnsureInitialized()
{
    if (AudioOff())
        return false;
    if (m_Runtime)
        return true;
    if (m_Constant == nullptr)
        return false;
    m_Runtime = BuildAudioMixerRuntime(*m_Constant, *GetAudioManager().GetFMODSystem(), m_StartSnapshot, m_SuspendEnabled);
    if (m_Runtime == nullptr)
        return false;
    RouteToOutput();
    ApplyAudioMixerMuteSolo(*m_Runtime);
    for (uint32_t i = 0; i < m_Constant->effectCount; ++i)
        ApplyAudioMixerEffectBypass(*m_Runtime, i);
    return true;
}

void AudioMixer::Update(float deltaTime)
{
    if (AudioOff())
        return;
    if (!EnsureInitialized())
    {
        ErrorString("Mixer is not initialized");
        return;
    }
    UpdateAudioMixerRuntime(*m_Runtime, deltaTime, m_SuspendEnabled ? DecibelToPower(m_SuspendThresholdDB) : 0.0f);
}

void AudioMixer::UpdateRouting()
{
    if (!EnsureInitialized())
    {
        ErrorString("Mixer is not initialized");
        return;
    }
    RouteToOutput();
}

void AudioMixer::RouteToOutput()
{
    AudioKit::ChannelGroup* target = GetAudioManager().GetChannelGroup_FX_UseVolume();
    if (m_OutputMixer)
    {
        if (AudioKit::ChannelGroup* group = m_OutputMixer->GetGroupChannelGroup(m_OutputGroup))
            target = group;
        else
            ErrorString(("Invalid AudioMixerGroup output for mixer: " + m_Name + ", routing directly to device output.").c_str());
    }
    if (target && m_Runtime->groups[0].group)
        target->addGroup(m_Runtime->groups[0].group);
}

AudioKit::ChannelGroup* AudioMixer::GetGroupChannelGroup(const AudioMixerConstant::GroupIdentifier& identifier)
{
    if (AudioOff())
        return nullptr;
    if (!EnsureInitialized())
    {
        ErrorString("Mixer is not initialized");
        return nullptr;
    }
    for (uint32_t i = 0; i < m_Constant->groupCount; ++i)
        if (m_Constant->groupIdentifiers && std::memcmp(m_Constant->groupIdentifiers[i], identifier, 16) == 0)
            return m_Runtime->groupMuted[i] ? m_Runtime->muteGroup : m_Runtime->groups[i].group;
    return nullptr;
}

void AudioMixer::ResumeProcessingChain()
{
    for (AudioMixer* mixer = this; mixer; mixer = mixer->m_OutputMixer)
    {
        if (!mixer->EnsureInitialized())
        {
            ErrorString("Mixer is not initialized");
            return;
        }
        ResumeAudioMixerRuntime(*mixer->m_Runtime);
    }
}

void AudioMixer::Release()
{
    ReleaseAudioMixerRuntime(m_Runtime);
    m_Runtime = nullptr;
}

void AudioMixer::ApplyMuteSolo()
{
    if (m_Runtime == nullptr)
        return;
    ApplyAudioMixerMuteSolo(*m_Runtime);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RerouteAllSources();
}

void AudioMixer::AddRoutedSource(AudioSource* source)
{
    if (std::find(m_RoutedSources.begin(), m_RoutedSources.end(), source) == m_RoutedSources.end())
        m_RoutedSources.push_back(source);
}

void AudioMixer::RemoveRoutedSource(AudioSource* source)
{
    m_RoutedSources.erase(std::remove(m_RoutedSources.begin(), m_RoutedSources.end(), source), m_RoutedSources.end());
}

void AudioMixer::SetOutput(AudioMixer* mixer, const AudioMixerConstant::GroupIdentifier* group)
{
    m_OutputMixer = mixer;
    if (group)
        std::memcpy(m_OutputGroup, *group, sizeof(m_OutputGroup));
}
