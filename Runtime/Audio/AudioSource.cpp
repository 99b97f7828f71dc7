#include "Runtime/Audio/AudioSource.h"
#include <algorithm>
#include <utility>
#include <cmath>
#include <cstring>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioClipLegacyData.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(AudioSource, &AudioSource::InitializeClass, nullptr, nullptr)

namespace
{
const char kPath[] = "Runtime/Audio/AudioSource";

bool AudioDisabled()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->IsAudioDisabled();
}

void SetSingleKey(AnimationCurve& curve, float value)
{
    curve = AnimationCurve();
    curve.AddKey(Keyframe(0.0f, value));
}

float CurveValueAt(AnimationCurve& curve, float t)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    const std::pair<float, float> range = curve.GetRange();
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}

void ClampSingleKey(AnimationCurve& curve, float low, float high)
{
    if (curve.GetKeyCount() == 1)
    {
        Keyframe key = curve.GetKey(0);
        key.value = std::clamp(key.value, low, high);
        curve = AnimationCurve();
        curve.AddKey(key);
    }
}

AudioKit::Vector ToKit(const Vector3f& v) { return {v.x, v.y, v.z}; }

void HandleDidAddComponent(Object* receiver, int, MessageData*)
{
    static_cast<AudioSource*>(receiver)->ApplyFilters();
}
} // namespace

void AudioSource::InitializeClass()
{
    RegisterMessageHandler(ClassID(AudioSource), kDidAddComponent, &HandleDidAddComponent, 0);
}

AudioClip* AudioSource::GetAudioClip() const { return m_AudioClip.Get(); }

AudioSource::AudioSource(MemoryLabel label) : AudioBehaviour(label), m_PlayingNode(this), m_ScheduledNode(this)
{
    // A new source before any reset or load.
    SetSingleKey(m_PanLevelCustomCurve, 1.0f);
    SetSingleKey(m_SpreadCustomCurve, 0.0f);
    SetSingleKey(m_ReverbZoneMixCustomCurve, 1.0f);
}

AudioSource::~AudioSource()
{
    if (m_OutputMixer)
        m_OutputMixer->RemoveRoutedSource(this);
    m_ScheduledNode.Unlink();
    m_PlayingNode.Unlink();
    if (AudioCustomFilter* filter = GetCustomFilterOfUnit(m_PlayingDSP))
        filter->m_PlayingSource = nullptr;
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->m_AudioSource = nullptr;
    for (SoundChannel& oneShot : m_OneShots)
        if (SoundChannelInstance* channel = oneShot.Get())
            channel->m_AudioSource = nullptr;
}

void AudioSource::Reset()
{
    AudioBehaviour::Reset();
    m_Pitch = 1.0f;
    m_Volume = 1.0f;
    m_Priority = 128;
    m_Loop = m_Mute = m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_Pan2D = 0.0f;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_InsideConeAngle = m_OutsideConeAngle = 360.0f;
    m_OutsideConeVolume = 1.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_IgnoreListenerPause = false;
    m_PlayOnAwake = true;
    m_PanLevelCustomCurve = AnimationCurve();
    m_SpreadCustomCurve = AnimationCurve();
    m_ReverbZoneMixCustomCurve = AnimationCurve();
    m_RolloffCustomCurve = AnimationCurve();
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    AudioBehaviour::CheckConsistency();
    // A stored value that is no number would carry through every gain it feeds: it takes its
    // default before the ranges apply.
    for (auto [field, fallback] : {std::pair<float*, float>{&m_Volume, 1.0f}, {&m_Pitch, 1.0f},
                                   {&m_DopplerLevel, 1.0f}, {&m_MinDistance, 1.0f}, {&m_MaxDistance, 500.0f}})
        if (std::isnan(*field))
            *field = fallback;
    m_Volume = m_Volume < 0.0f ? 0.0f : std::min(m_Volume, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 256);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = m_DopplerLevel < 0.0f ? 0.0f : std::min(m_DopplerLevel, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        m_RolloffCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        m_RolloffCustomCurve.AddKey(Keyframe(1.0f, 0.0f));
    }
    else
        ClampSingleKey(m_RolloffCustomCurve, 0.0f, 1.0f);
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_PanLevelCustomCurve, 0.0f);
    else
        ClampSingleKey(m_PanLevelCustomCurve, 0.0f, 1.0f);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_SpreadCustomCurve, 0.0f);
    else
        ClampSingleKey(m_SpreadCustomCurve, 0.0f, 1.0f);
    if (m_ReverbZoneMixCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_ReverbZoneMixCustomCurve, 1.0f);
    else
        ClampSingleKey(m_ReverbZoneMixCustomCurve, 0.0f, 1.1f);
    AudioClip* clip = GetAudioClip();
    if (m_ConvertedFromOldData && clip && m_PanLevelCustomCurve.GetKeyCount() == 1 && !clip->m_Legacy3D)
    {
        SetSingleKey(m_PanLevelCustomCurve, 0.0f);
        SetSingleKey(m_ReverbZoneMixCustomCurve, 0.0f);
    }
}

void AudioSource::ConvertVersion1Rolloff(float minVolume, float maxVolume, float rolloffFactor)
{
    const float volume = m_Volume;
    auto value = [&](float t) {
        const float d = 1.0f + rolloffFactor * (t - 1.0f);
        const float a = d > 0.0f ? 1.0f / d : 1.0f;
        return std::max(std::min(volume * a, maxVolume), minVolume);
    };
    auto hasKeyAt = [this](float t) {
        for (int i = 0; i < m_RolloffCustomCurve.GetKeyCount(); ++i)
            if (m_RolloffCustomCurve.GetKey(i).time == t)
                return true;
        return false;
    };
    m_RolloffCustomCurve = AnimationCurve();
    m_RolloffCustomCurve.AddKey(Keyframe(0.0f, value(0.0f)));
    const float maxDistance = m_MaxDistance;
    for (float t = 0.1f; maxDistance > t; t *= 2.0f)
    {
        const float h = t / 10.0f;
        const float in = (value(t) - value(t - h)) / h;
        const float out = (value(t + h) - value(t)) / h;
        if (!hasKeyAt(t))
            m_RolloffCustomCurve.AddKey(Keyframe(t, value(t), in, out));
    }
    if (!hasKeyAt(maxDistance))
        m_RolloffCustomCurve.AddKey(Keyframe(maxDistance, value(maxDistance)));
    m_RolloffMode = kRolloffCustom;
}

void AudioSource::AfterLoad(AfterLoadMode mode)
{
    if (IsActiveAndEnabled())
    {
        ApplyParameters();
        if (int(mode) & 0xD)
            m_LastPosition = GetTransformPosition();
    }
    AudioBehaviour::AfterLoad(mode);
}

void AudioSource::AddToManager()
{
    if (m_PlayOnAwake && IsPlaying())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
    Cleanup();
}

// Applies one parameter to the main channel and every one-shot that is valid.
void AudioSource::ForEachChannel(void (*apply)(SoundChannelInstance&, const AudioSource&))
{
    if (SoundChannelInstance* channel = m_Channel.Get())
        apply(*channel, *this);
    for (SoundChannel& oneShot : std::vector<SoundChannel>(m_OneShots))
        if (SoundChannelInstance* channel = oneShot.Get())
            apply(*channel, *this);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = volume < 0.0f ? 0.0f : std::min(volume, 1.0f);
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) {
        c.m_SourceVolume = s.m_Volume;
        c.UpdateVolume();
    });
}

void AudioSource::SetPitch(float pitch)
{
    if (std::isnan(pitch))
    {
        WarningStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", this);
        return;
    }
    if (std::isinf(pitch))
    {
        WarningStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", this);
        return;
    }
    if (AudioClip* clip = GetAudioClip())
    {
        if (pitch < 0.0f && clip->GetCompressionFormat() != 0 && clip->m_LoadType != 0)
        {
            WarningStringObject("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                                "supported for AudioClips which are stored in an uncompressed format or will be "
                                "decompressed at load time.",
                                this);
            return;
        }
        if (clip->GetLegacyData() && clip->GetLegacyData()->movie)
            pitch = std::clamp(pitch, 0.0f, 3.0f);
    }
    m_Pitch = pitch;
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) {
        c.m_Pitch = s.m_Pitch;
        c.UpdatePitch();
    });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 256);
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) { c.setPriority(s.m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) { c.set3DMinMaxDistance(s.m_MinDistance, s.m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) { c.set3DMinMaxDistance(s.m_MinDistance, s.m_MaxDistance); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan2D = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) { c.setPan(s.m_Pan2D); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = level < 0.0f ? 0.0f : std::min(level, 5.0f);
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) { c.set3DDopplerLevel(s.m_DopplerLevel); });
}

void AudioSource::SetInsideConeAngle(float angle)
{
    m_InsideConeAngle = angle;
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) {
        c.set3DConeSettings(s.m_InsideConeAngle, s.m_OutsideConeAngle, s.m_OutsideConeVolume);
    });
}

void AudioSource::SetOutsideConeAngle(float angle)
{
    m_OutsideConeAngle = angle;
    SetInsideConeAngle(m_InsideConeAngle);
}

void AudioSource::SetOutsideConeVolume(float volume)
{
    m_OutsideConeVolume = volume < 0.0f ? 0.0f : std::min(volume, 1.0f);
    SetInsideConeAngle(m_InsideConeAngle);
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->SetLoop(m_Loop);
    for (SoundChannel& oneShot : m_OneShots)
        if (SoundChannelInstance* channel = oneShot.Get())
            channel->SetLoop(false);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([](SoundChannelInstance& c, const AudioSource& s) { c.setMute(s.m_Mute); });
}

void AudioSource::ApplyParameters()
{
    AssignChannelGroups();
    SetOutsideConeAngle(m_OutsideConeAngle);
    SetInsideConeAngle(m_InsideConeAngle);
    SetOutsideConeVolume(m_OutsideConeVolume);
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan2D);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    if (PPtr<AudioClip>(clip) == m_AudioClip)
        return;
    Stop(true);
    m_AudioClip = PPtr<AudioClip>(clip);
}

void AudioSource::CreateChannelGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetFMODSystem() : nullptr;
    if (system == nullptr)
        return;
    if (m_DryGroup == nullptr)
        ReportKitResult(system->createChannelGroup("ASrcDryGroup", &m_DryGroup), kPath, __LINE__,
                        "GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcDryGroup\", &m_dryGroup)");
    if (m_WetGroup == nullptr)
        ReportKitResult(system->createChannelGroup("ASrcWetGroup", &m_WetGroup), kPath, __LINE__,
                        "GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcWetGroup\", &m_wetGroup)");
    AssignChannelGroups();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixer* mixer, const AudioMixerConstant::GroupIdentifier* group)
{
    if (mixer != nullptr && group == nullptr)
        mixer = nullptr;
    if (m_OutputMixer && m_OutputMixer != mixer)
        m_OutputMixer->RemoveRoutedSource(this);
    m_OutputMixer = mixer;
    if (mixer)
    {
        std::memcpy(m_OutputMixerGroup, *group, sizeof(m_OutputMixerGroup));
        mixer->AddRoutedSource(this);
    }
    AssignChannelGroups();
}

void AudioSource::AssignChannelGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (m_DryGroup == nullptr || m_WetGroup == nullptr || manager == nullptr)
        return;
    // A mixer group that cannot be resolved leaves the source on the listener's groups.
    AudioKit::ChannelGroup* target = m_OutputMixer ? m_OutputMixer->GetGroupChannelGroup(m_OutputMixerGroup) : nullptr;
    if (target == nullptr)
        target = m_BypassListenerEffects
                                         ? (m_IgnoreListenerVolume ? manager->GetChannelGroup_NoFX_IgnoreVolume()
                                                                   : manager->GetChannelGroup_NoFX_UseVolume())
                                         : (m_IgnoreListenerVolume ? manager->GetChannelGroup_FX_IgnoreVolume()
                                                                   : manager->GetChannelGroup_FX_UseVolume());
    if (target == nullptr)
        return;
    AudioKit::ChannelGroup* parentGroup = nullptr;
    if (m_BypassEffects)
    {
        ReportKitResult(m_DryGroup->getParentGroup(&parentGroup), kPath, __LINE__, "m_dryGroup->getParentGroup(&parentGroup)");
        if (parentGroup != target)
            ReportKitResult(target->addGroup(m_DryGroup), kPath, __LINE__, "newParentGroup->addGroup(m_dryGroup)");
        return;
    }
    ReportKitResult(m_DryGroup->getParentGroup(&parentGroup), kPath, __LINE__, "m_dryGroup->getParentGroup(&parentGroup)");
    if (parentGroup != m_WetGroup)
        ReportKitResult(m_WetGroup->addGroup(m_DryGroup), kPath, __LINE__, "m_wetGroup->addGroup(m_dryGroup)");
    ReportKitResult(m_WetGroup->getParentGroup(&parentGroup), kPath, __LINE__, "m_wetGroup->getParentGroup(&parentGroup)");
    if (parentGroup != target)
        ReportKitResult(target->addGroup(m_WetGroup), kPath, __LINE__, "newParentGroup->addGroup(m_wetGroup)");
}

bool AudioSource::PrepareToPlay()
{
    if (AudioDisabled())
        return false;
    if (!IsActiveAndEnabled())
    {
        WarningStringObject("Can not play a disabled audio source", this);
        return false;
    }
    CreateChannelGroups();
    if (m_OutputMixer)
        m_OutputMixer->EnsureInitialized();
    return true;
}

void AudioSource::Play(double time)
{
    if (!PrepareToPlay())
        return;
    AudioClip* clip = GetAudioClip();
    if (clip && clip->GetLoadState() == 0)
        clip->LoadAudioData();
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->setChannelGroup(m_DryGroup);
        if (m_Paused)
        {
            ApplyParameters();
            m_Paused = false;
            UpdatePauseState();
            return;
        }
        Stop(false);
    }
    if (clip)
    {
        m_Channel = clip->CreateChannel(true, 0);
        if (SoundChannelInstance* channel = m_Channel.Get())
        {
            ++clip->m_ChannelCount;
            channel->m_AudioSource = this;
        }
    }
    else
        PlayFilterAsGenerator();
    SoundChannelInstance* channel = m_Channel.Get();
    if (channel == nullptr)
        return;
    channel->setChannelGroup(m_DryGroup);
    ApplyFilters();
    ApplyParameters();
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = DecideVelocityUpdateMode();
    UpdateChannel(m_Channel, PassVelocity());
    channel->SetPositionPCM(unsigned(m_StartSamplePosition));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->ScheduleSource(this, time);
    m_Paused = false;
    UpdatePauseState();
}

void AudioSource::PlayFilterAsGenerator()
{
    std::vector<AudioKit::DSP*> units;
    if (!GetFilterUnits(units, true))
        return;
    AudioKit::DSP* unit = units.front();
    AudioCustomFilter* filter = GetCustomFilterOfUnit(unit);
    if (filter == nullptr)
    {
        std::string message;
        const Orvex::GameObject* object = GetGameObjectPtr();
        FormatString(message,
                     "Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (%s).",
                     object ? object->GetName() : "");
        WarningStringObject(message.c_str(), this);
        return;
    }
    if (filter->m_Listener != nullptr)
    {
        WarningStringObject("GameObject has both an AudioSource and an AudioListener attached. While built-in filters like "
                            "lowpass are instantiated separately, the custom script DSP filter components may only be "
                            "used by either the AudioSource or AudioListener at a time. In this case it was attached to "
                            "the AudioListener first, so it remains connected to this.",
                            this);
        return;
    }
    AudioKit::System* system = GetAudioManager().GetFMODSystem();
    filter->m_PlayingSource = this;
    m_PlayingDSP = unit;
    ReportKitResult(unit->remove(), kPath, __LINE__, "m_PlayingDSP->remove()");
    AudioKit::Channel* fmodChannel = nullptr;
    const AudioKit::Result result = system->playDSP(-1, unit, true, &fmodChannel);
    if (result != AudioKit::kOk || fmodChannel == nullptr)
    {
        if (result == AudioKit::kErrChannelAlloc)
            WarningStringObject("Ran out of virtual channels. Sound will not be played.", this);
        else
        {
            std::string message;
            FormatString(message, "Sound could not be played. FMOD Error: %s", AudioKit::ResultString(result));
            ErrorStringObject(message.c_str(), this);
        }
        filter->m_PlayingSource = nullptr;
        m_PlayingDSP = nullptr;
        return;
    }
    const AudioKit::Mode mode = AudioKit::Mode(0x52);
    ReportKitResult(fmodChannel->setMode(mode), kPath, __LINE__, "fmodChannel->setMode (mode)");
    int samplerate = 0;
    ReportKitResult(system->getSoftwareFormat(&samplerate, nullptr, nullptr, nullptr, nullptr, nullptr), kPath, __LINE__,
                    "GetAudioManager().GetFMODSystem()->getSoftwareFormat(&samplerate, NULL, NULL, NULL, NULL, NULL)");
    ReportKitResult(fmodChannel->setFrequency(float(samplerate)), kPath, __LINE__, "fmodChannel->setFrequency(samplerate)");
    SoundChannelInstance* wrapper = new SoundChannelInstance(SoundHandle(), true);
    wrapper->SetFMODChannel(fmodChannel);
    m_Channel = wrapper->GetHandle();
    wrapper->m_AudioSource = this;
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (!PrepareToPlay())
        return;
    if (clip.GetLoadState() == 0)
        clip.LoadAudioData();
    SoundChannel oneShot = clip.CreateChannel(true, 0);
    SoundChannelInstance* channel = oneShot.Get();
    if (channel == nullptr)
        return;
    ++clip.m_ChannelCount;
    channel->m_IsOneShot = true;
    channel->m_OneShotVolume = volumeScale;
    channel->UpdateVolume();
    channel->SetLoop(false);
    channel->m_AudioSource = this;
    ApplyFilters();
    if (m_DryGroup)
        channel->setChannelGroup(m_DryGroup);
    const AudioKit::Vector position = ToKit(GetTransformPosition());
    channel->set3DAttributes(&position, nullptr);
    m_OneShots.push_back(oneShot);
    ApplyParameters();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddPlayingSource(this);
    m_Paused = false;
    UpdatePauseState();
}

void AudioSource::Stop(bool stopOneShots)
{
    m_HasScheduledStart = false;
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->Stop();
    m_Channel.Release();
    if (stopOneShots)
    {
        // Collected first: a stop ends the channel and drops its record at once.
        const std::vector<SoundChannel> stopList(m_OneShots);
        for (const SoundChannel& oneShot : stopList)
            if (SoundChannelInstance* channel = oneShot.Get())
                channel->Stop();
    }
    if (m_PlayingDSP)
    {
        ReportKitResult(m_PlayingDSP->remove(), kPath, __LINE__, "m_PlayingDSP->remove()");
        if (AudioCustomFilter* filter = GetCustomFilterOfUnit(m_PlayingDSP))
            filter->m_PlayingSource = nullptr;
        m_PlayingDSP = nullptr;
    }
    if (m_OneShots.empty())
    {
        std::vector<AudioKit::DSP*> units;
        GetFilterUnits(units, false);
        for (AudioKit::DSP* dsp : units)
            ReportKitResult(dsp->remove(), kPath, __LINE__, "dsp->remove()");
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveSource(this);
    }
}

bool AudioSource::GetFilterUnits(std::vector<AudioKit::DSP*>& units, bool create) const
{
    // Built-in filter components are not classes of this program: only script filters.
    if (Orvex::GameObject* object = GetGameObjectPtr())
        for (int i = 0; i < object->GetComponentCount(); ++i)
            if (AudioKit::DSP* unit = GetScriptFilterUnit(object->GetComponentAtIndex(i), create))
                units.push_back(unit);
    return !units.empty();
}

void AudioSource::ApplyFilters()
{
    if (m_WetGroup == nullptr)
        return;
    std::vector<AudioKit::DSP*> units;
    GetFilterUnits(units, true);
    for (AudioKit::DSP* dsp : units)
    {
        if (dsp == m_PlayingDSP)
            continue;
        ReportKitResult(dsp->remove(), kPath, __LINE__, "dsp->remove()");
        ReportKitResult(m_WetGroup->addDSP(dsp, nullptr), kPath, __LINE__, "m_wetGroup->addDSP(dsp, 0)");
    }
}

void AudioSource::Cleanup()
{
    Stop(true);
    std::vector<AudioKit::DSP*> units;
    GetFilterUnits(units, false);
    for (AudioKit::DSP* dsp : units)
        if (AudioCustomFilter* filter = GetCustomFilterOfUnit(dsp))
            filter->Cleanup();
    if (m_DryGroup)
        ReportKitResult(m_DryGroup->release(), kPath, __LINE__, "m_dryGroup->release()");
    if (m_WetGroup)
        ReportKitResult(m_WetGroup->release(), kPath, __LINE__, "m_wetGroup->release()");
    m_DryGroup = m_WetGroup = nullptr;
}

void AudioSource::OnChannelEnded(SoundChannelInstance* channel)
{
    if (m_Channel.Get() == channel)
    {
        m_Channel.Release();
        m_HasScheduledStart = false;
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveScheduledSource(this);
    }
    m_OneShots.erase(std::remove_if(m_OneShots.begin(), m_OneShots.end(),
                                    [channel](const SoundChannel& c) { return c.Get() == channel; }),
                     m_OneShots.end());
    // Nothing left sounding: off the playing list.
    if (!m_Channel.IsValid() && m_OneShots.empty())
        m_PlayingNode.Unlink();
}

bool AudioSource::IsPlayingNow() const
{
    SoundChannelInstance* channel = m_Channel.Get();
    bool playing = false;
    return channel && channel->isPlaying(&playing) == AudioKit::kOk && playing;
}

void AudioSource::SetScheduledStart(uint64_t start)
{
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->setDelay(AudioKit::kDelayDSPClockStart, unsigned(start >> 32), unsigned(start));
        m_HasScheduledStart = true;
    }
}

void AudioSource::UpdatePauseState()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    const bool paused = manager->IsPaused(m_IgnoreListenerPause);
    if (paused && m_PauseStart == 0)
        m_PauseStart = manager->GetDSPClock();
    else if (!paused && m_PauseStart != 0)
    {
        if (m_HasScheduledStart || m_HasScheduledEnd)
            ShiftScheduledTimes(manager->GetDSPClock() - m_PauseStart);
        m_PauseStart = 0;
    }
    // A source waiting on the scheduled list starts at the next update, never before.
    const bool wanted = paused || m_Paused || m_ScheduledNode.IsLinked();
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->m_Paused = wanted;
        channel->UpdatePauseState();
    }
    for (SoundChannel& oneShot : m_OneShots)
        if (SoundChannelInstance* channel = oneShot.Get())
        {
            channel->m_Paused = wanted;
            channel->UpdatePauseState();
        }
}

void AudioSource::ShiftScheduledTimes(uint64_t ticks)
{
    SoundChannelInstance* channel = m_Channel.Get();
    if (channel == nullptr)
        return;
    const AudioKit::DelayType types[2] = {AudioKit::kDelayDSPClockStart, AudioKit::kDelayDSPClockEnd};
    const bool wanted[2] = {m_HasScheduledStart, m_HasScheduledEnd};
    for (int i = 0; i < 2; ++i)
    {
        if (!wanted[i])
            continue;
        unsigned hi = 0, lo = 0;
        channel->getDelay(types[i], &hi, &lo);
        const uint64_t shifted = (uint64_t(hi) << 32 | lo) + ticks;
        channel->setDelay(types[i], unsigned(shifted >> 32), unsigned(shifted));
    }
}

void AudioSource::Update()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == 2)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == 1)
        UpdateChannels();
}

Vector3f AudioSource::PassVelocity()
{
    Orvex::GameObject* object = GetGameObjectPtr();
    Orvex::Component* body = object ? object->GetComponentByClassID(54) : nullptr;
    // Rigidbody derives from Component alone, so the component is the body itself.
    if (IPhysics* physics = body != nullptr ? GetPhysicsInterface() : nullptr)
        return physics->GetRigidbodyVelocity(*reinterpret_cast<Rigidbody*>(body));
    const Vector3f position = GetTransformPosition();
    const TimeManager* time = GetTimeManagerPtr();
    const float inverse = time ? time->GetInvDeltaTime() : 0.0f;
    return Vector3f((position.x - m_LastPosition.x) * inverse, (position.y - m_LastPosition.y) * inverse,
                    (position.z - m_LastPosition.z) * inverse);
}

void AudioSource::UpdateChannels()
{
    if (!IsActiveAndEnabled())
        return;
    UpdateChannelsWith(PassVelocity());
}

void AudioSource::UpdateChannelsWith(const Vector3f& velocity)
{
    for (SoundChannel& oneShot : std::vector<SoundChannel>(m_OneShots))
        UpdateChannel(oneShot, velocity);
    UpdateChannel(m_Channel, velocity);
    m_LastPosition = GetTransformPosition();
}

bool AudioSource::UpdateChannel(SoundChannel& handle, const Vector3f& velocity)
{
    SoundChannelInstance* channel = handle.Get();
    if (channel == nullptr)
        return false;
    bool playing = false;
    if (channel->isPlaying(&playing) == AudioKit::kErrInvalidHandle)
        return false;
    const Vector3f position = GetTransformPosition();
    Orvex::GameObject* object = GetGameObjectPtr();
    Transform* transform = object ? object->GetTransformPtr() : nullptr;
    Vector3f euler = transform ? QuaternionToEuler(transform->GetRotation()) : Vector3f(0, 0, 0);
    const float length = std::sqrt(euler.x * euler.x + euler.y * euler.y + euler.z * euler.z);
    euler = length > 1e-5f ? Vector3f(euler.x / length, euler.y / length, euler.z / length) : Vector3f(0, 0, 0);
    const AudioKit::Vector orientation = ToKit(euler);
    channel->set3DConeOrientation(&orientation);
    const AudioKit::Vector p = ToKit(position), v = ToKit(velocity);
    channel->set3DAttributes(&p, &v);
    AudioManager* manager = GetAudioManagerPtr();
    Vector3f listener;
    if (manager && manager->GetActiveListenerPosition(&listener))
    {
        const Vector3f d(position.x - listener.x, position.y - listener.y, position.z - listener.z);
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float t = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        channel->set3DPanLevel(CurveValueAt(m_PanLevelCustomCurve, t));
        const float mix = m_BypassReverbZones ? 0.0f : CurveValueAt(m_ReverbZoneMixCustomCurve, t);
        AudioKit::ReverbChannelProperties reverb;
        channel->getReverbProperties(&reverb);
        reverb.room = mix > 1.0f ? int(10000.0f * (mix - 1.0f)) : mix > 0.0f ? int(2000.0f * std::log10(mix)) : -10000;
        channel->setReverbProperties(&reverb);
        if (GetAudioClip())
            channel->set3DSpread(360.0f * CurveValueAt(m_SpreadCustomCurve, t));
    }
    return true;
}

float AudioSource::GetRolloffGain(float distance) const
{
    const float minDistance = m_MinDistance, maxDistance = m_MaxDistance;
    const AudioManager* manager = GetAudioManagerPtr();
    const float scale = manager ? manager->m_RolloffScale : 1.0f;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
        case kRolloffLogarithmic:
        {
            float d = distance;
            if (distance > minDistance && scale != 1.0f)
                d = minDistance + scale * (distance - minDistance);
            gain = minDistance / std::max(d, 1e-6f);
            break;
        }
        case kRolloffLinear:
            gain = maxDistance - minDistance > 0.0f ? (maxDistance - distance) / (maxDistance - minDistance) : 1.0f;
            break;
        case kRolloffCustom:
            gain = maxDistance > 0.0f ? m_RolloffCustomCurve.EvaluateWithoutCache(distance / maxDistance) : 1.0f;
            break;
        default: break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

float SourceRolloffCallback(AudioKit::Channel* channel, float distance)
{
    void* userData = nullptr;
    if (channel->getUserData(&userData) != AudioKit::kOk)
        return 1.0f;
    const SoundChannelInstance* wrapper =
        static_cast<SoundChannelInstance*>(SoundUserDataOwner(userData, SoundChannelInstanceTag()));
    if (wrapper == nullptr || wrapper->m_AudioSource == nullptr)
        return 1.0f;
    return wrapper->m_AudioSource->GetRolloffGain(distance);
}
