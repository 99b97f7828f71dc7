#include "Runtime/Audio/mixer/AudioMixerRuntime.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioEffectBridge.h"
#include "Runtime/Audio/mixer/AudioMixerMath.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
const char kPath[] = "Runtime/Audio/mixer/audiomixerruntime";
const float kNotSet = -std::numeric_limits<float>::infinity();

// Kit failures inside the runtime go to the console, not the engine log.
AudioKit::Result Check(AudioKit::Result result, int line)
{
    if (result != AudioKit::kOk)
        std::printf("FMOD error in %s line %d: code=%s (%d)\n", kPath, line, AudioKit::ResultString(result), int(result));
    return result;
}
#define MIXER_CHECK(call) Check((call), __LINE__)

// A unit of one of the mixer's own effects: wrapped, created, the handle dropped again.
AudioKit::DSP* CreateMixerUnit(AudioMixerBuiltinEffect which, AudioKit::System& system, void* userData, float* sideChain)
{
    AudioEffectHandle* handle = WrapEffectDefinition(GetMixerEffectDefinition(which), false);
    AudioKit::DSP* unit = CreateEffectUnit(*handle, system, userData, sideChain);
    DestroyEffectHandle(handle);
    return unit;
}

AudioEffectHandle* FindPluginEffect(const char* name)
{
    int count = 0;
    AudioEffectHandle* const* handles = GetAudioEffectDefinitions(&count);
    for (int i = 0; i < count; ++i)
    {
        const AudioEffectDefinition* definition = GetEffectHandleDefinition(*handles[i]);
        // A plug-in's name may fill all its bytes without a terminating zero.
        if (definition && std::string(definition->name, strnlen(definition->name, sizeof(definition->name))) == name)
            return handles[i];
    }
    return nullptr;
}

bool IsSideChainTarget(const AudioMixerConstant& constant, const AudioMixerConstant::Effect& effect)
{
    if (effect.type == AudioMixerConstant::kEffectDuckVolume || effect.type == AudioMixerConstant::kEffectReceive)
        return true;
    if (effect.type < AudioMixerConstant::kEffectPluginBase || constant.pluginEffectNames == nullptr)
        return false;
    AudioEffectHandle* handle = FindPluginEffect(constant.pluginEffectNames[effect.type - AudioMixerConstant::kEffectPluginBase]);
    const AudioEffectDefinition* definition = handle ? GetEffectHandleDefinition(*handle) : nullptr;
    return definition && (definition->flags & AudioEffectDefinition::kFlagSideChainTarget);
}

void CreateEffect(AudioMixerRuntime& runtime, uint32_t index)
{
    const AudioMixerConstant& constant = *runtime.constant;
    const AudioMixerConstant::Effect& effect = constant.effects[index];
    AudioMixerRuntime::EffectRecord& record = runtime.effects[index];
    AudioKit::System& system = *runtime.system;
    AudioMixerRuntime::GroupRecord& group = runtime.groups[size_t(effect.groupIndex)];
    int builtinType = 1;
    switch (effect.type)
    {
        case AudioMixerConstant::kEffectDuckVolume:
            record.unit = CreateMixerUnit(kMixerEffectDuckVolume, system, &record.level, record.sideChainBuffer);
            break;
        case AudioMixerConstant::kEffectReceive:
            record.unit = CreateMixerUnit(kMixerEffectReceive, system, &record.level, record.sideChainBuffer);
            break;
        case AudioMixerConstant::kEffectSend:
        {
            const int32_t target = effect.sendTargetEffect;
            if (target < 0 || uint32_t(target) >= constant.effectCount || runtime.effects[size_t(target)].sideChainBuffer == nullptr)
                return; // a send without a receiving end makes nothing, quietly
            record.sideChainBuffer = runtime.effects[size_t(target)].sideChainBuffer;
            record.unit = CreateMixerUnit(kMixerEffectSend, system, &record.level, record.sideChainBuffer);
            break;
        }
        case AudioMixerConstant::kEffectEmbeddedFader:
            record.unit = CreateMixerUnit(kMixerEffectEmbeddedFader, system, &group.blockA, nullptr);
            InitFaderCoefficients(group.blockA, runtime.sampleRate);
            group.blockA.flags |= AudioMixerFaderBlock::kApplyGain;
            group.blockB.flags &= ~uint32_t(AudioMixerFaderBlock::kApplyGain);
            break;
        default:
            if (effect.type >= AudioMixerConstant::kEffectPluginBase)
            {
                builtinType = 0;
                const char* name = constant.pluginEffectNames
                                       ? constant.pluginEffectNames[effect.type - AudioMixerConstant::kEffectPluginBase]
                                       : "";
                AudioEffectHandle* handle = FindPluginEffect(name);
                const std::string missing = "Audio effect %s could not be found. Check that the project contains the "
                                            "correct native audio plugin libraries and that the importer settings are "
                                            "set up correctly.";
                auto report = [&](const char* effectName) {
                    std::string text = missing;
                    text.replace(text.find("%s"), 2, effectName);
                    ErrorString(text.c_str());
                };
                if (handle == nullptr)
                {
                    report(name);
                    return;
                }
                record.plugin = true;
                record.unit = CreateEffectUnit(*handle, system, nullptr, record.sideChainBuffer);
                if (record.unit == nullptr)
                    report(GetEffectHandleDefinition(*handle)->name);
            }
            else
            {
                builtinType = effect.type > 0 ? effect.type : 1;
                if (MIXER_CHECK(system.createDSPByType(builtinType, &record.unit)) != AudioKit::kOk)
                {
                    record.unit = nullptr;
                    ErrorString("Could not initialise internal audio effect");
                }
            }
            break;
    }
    if (record.unit == nullptr)
    {
        char text[160];
        std::snprintf(text, sizeof(text),
                      "AudioMixer: Instantiation of DSP effect of type %d failed. The target platform does not seem to "
                      "support it.\n",
                      builtinType);
        ErrorString(text);
        return;
    }
    if (effect.type >= AudioMixerConstant::kEffectDuckVolume && effect.type <= AudioMixerConstant::kEffectEmbeddedFader)
        MIXER_CHECK(record.unit->setBypass(true));
    MIXER_CHECK(group.group->addDSP(record.unit, nullptr));
}

bool GroupHasPlayingChannel(AudioKit::ChannelGroup& group)
{
    int channels = 0;
    group.getNumChannels(&channels);
    for (int i = 0; i < channels; ++i)
    {
        AudioKit::Channel* channel = nullptr;
        bool playing = false;
        if (group.getChannel(i, &channel) == AudioKit::kOk && channel && channel->isPlaying(&playing) == AudioKit::kOk &&
            playing)
            return true;
    }
    int groups = 0;
    group.getNumGroups(&groups);
    for (int i = 0; i < groups; ++i)
    {
        AudioKit::ChannelGroup* child = nullptr;
        if (group.getGroup(i, &child) == AudioKit::kOk && child && GroupHasPlayingChannel(*child))
            return true;
    }
    return false;
}

AudioKit::DSP* MasterHead(const AudioMixerRuntime& runtime)
{
    AudioKit::DSP* head = nullptr;
    if (runtime.groups.empty() || runtime.groups[0].group == nullptr)
        return nullptr;
    runtime.groups[0].group->getDSPHead(&head);
    return head;
}

void SetPluginMuteFlag(AudioKit::DSP* unit, bool muted)
{
    void* userData = nullptr;
    if (unit == nullptr || unit->getUserData(&userData) != AudioKit::kOk || userData == nullptr)
        return;
    AudioEffectState* state = static_cast<AudioEffectState*>(userData);
    state->flags = muted ? (state->flags | 4u) : (state->flags & ~4u);
}
} // namespace

AudioMixerRuntime* BuildAudioMixerRuntime(const AudioMixerConstant& constant, AudioKit::System& system, int startSnapshot,
                                          bool suspendEnabled)
{
    if (constant.groupCount == 0 || constant.snapshotCount == 0)
        return nullptr;
    AudioMixerRuntime* runtime = new AudioMixerRuntime();
    runtime->constant = &constant;
    runtime->system = &system;
    startSnapshot = std::clamp(startSnapshot, 0, int(constant.snapshotCount) - 1);
    runtime->groups.resize(constant.groupCount);
    runtime->effects.resize(constant.effectCount);
    runtime->groupMuted.assign(constant.groupCount, 0);
    if (MIXER_CHECK(system.createChannelGroup("MuteGroup", &runtime->muteGroup)) == AudioKit::kOk)
        MIXER_CHECK(runtime->muteGroup->setMute(true));
    int rate = 0, outputChannels = 0;
    if (system.getSoftwareFormat(&rate, nullptr, &outputChannels, nullptr, nullptr, nullptr) != AudioKit::kOk || rate <= 0)
        rate = 48000;
    runtime->sampleRate = float(rate);
    int blocks = 0;
    system.getDSPBufferSize(&runtime->blockLength, &blocks);
    outputChannels = std::max(outputChannels, 1);

    for (uint32_t i = 0; i < constant.groupCount; ++i)
    {
        runtime->groups[i].blockB.flags |= AudioMixerFaderBlock::kApplyGain;
        runtime->groups[i].blockA.targetGain = runtime->groups[i].blockA.currentGain = 1.0f;
        runtime->groups[i].blockB.targetGain = runtime->groups[i].blockB.currentGain = 1.0f;
        const char* name = constant.groupNames ? constant.groupNames[i] : "";
        if (MIXER_CHECK(system.createChannelGroup(name, &runtime->groups[i].group)) != AudioKit::kOk)
            runtime->groups[i].group = nullptr;
    }
    for (uint32_t i = 1; i < constant.groupCount; ++i)
    {
        const int32_t parent = constant.groups[i].parentIndex;
        if (parent >= 0 && uint32_t(parent) < constant.groupCount && runtime->groups[size_t(parent)].group &&
            runtime->groups[i].group)
            MIXER_CHECK(runtime->groups[size_t(parent)].group->addGroup(runtime->groups[i].group));
    }

    const size_t bufferValues = size_t(runtime->blockLength) * size_t(outputChannels);
    runtime->sideChainMemory.assign(size_t(constant.sideChainBufferCount) * bufferValues, 0.0f);
    uint32_t nextBuffer = 0;
    for (uint32_t i = 0; i < constant.effectCount; ++i)
        if (IsSideChainTarget(constant, constant.effects[i]) && nextBuffer < constant.sideChainBufferCount)
            runtime->effects[i].sideChainBuffer = runtime->sideChainMemory.data() + size_t(nextBuffer++) * bufferValues;

    for (uint32_t i = 0; i < constant.effectCount; ++i)
        if (constant.effects[i].groupIndex >= 0 && uint32_t(constant.effects[i].groupIndex) < constant.groupCount &&
            runtime->groups[size_t(constant.effects[i].groupIndex)].group)
            CreateEffect(*runtime, i);

    for (AudioMixerRuntime::GroupRecord& group : runtime->groups)
    {
        if (!(group.blockB.flags & (AudioMixerFaderBlock::kApplyGain | AudioMixerFaderBlock::kMeter)) || !group.group)
            continue;
        group.fader = CreateMixerUnit(kMixerEffectVUFader, system, &group.blockB, nullptr);
        if (group.fader)
        {
            MIXER_CHECK(group.fader->setBypass(true));
            MIXER_CHECK(group.group->addDSP(group.fader, nullptr));
        }
    }

    for (uint32_t i = 0; i < constant.effectCount; ++i)
    {
        AudioMixerRuntime::EffectRecord& record = runtime->effects[i];
        const AudioMixerConstant::Effect& effect = constant.effects[i];
        if (record.unit == nullptr || effect.type < AudioMixerConstant::kEffectEmbeddedFader || effect.mixLevelParameter < 0)
            continue;
        AudioKit::DSP* input = nullptr;
        AudioKit::DSP* output = nullptr;
        if (record.unit->getInput(0, &input, nullptr) == AudioKit::kOk &&
            record.unit->getOutput(0, &output, &record.output) == AudioKit::kOk && input && output)
            MIXER_CHECK(output->addInput(input, &record.dry));
    }

    for (AudioMixerRuntime::EffectRecord& record : runtime->effects)
        record.level.mixLevel = record.unit ? 1.0f : 0.0f;
    runtime->parameterCount = constant.parameterCount;
    const size_t n = runtime->parameterCount;
    runtime->startValues.assign(n, 0.0f);
    runtime->currentValues.assign(n, 0.0f);
    runtime->appliedValues.assign(n, kNotSet);
    runtime->targetValues.assign(n, 0.0f);
    runtime->changed.assign(n, 0);
    runtime->exposedValues.assign(constant.exposedParameterCount, kNotSet);
    runtime->transitionProgress = 1.0f;
    runtime->transitionTime = 0.0f;
    runtime->blendMode = 0;
    runtime->currentSnapshot = startSnapshot;
    std::copy(constant.snapshots[startSnapshot].values, constant.snapshots[startSnapshot].values + n,
              runtime->startValues.begin());

    for (AudioMixerRuntime::EffectRecord& record : runtime->effects)
        if (record.unit)
            MIXER_CHECK(record.unit->setBypass(false));
    for (AudioMixerRuntime::GroupRecord& group : runtime->groups)
        if (group.fader)
            MIXER_CHECK(group.fader->setBypass(false));
    if (suspendEnabled)
        runtime->groups[0].blockB.flags |= AudioMixerFaderBlock::kTrackSuspendLevel;
    UpdateAudioMixerRuntime(*runtime, 0.0f, 10000.0f);
    return runtime;
}

void ReleaseAudioMixerRuntime(AudioMixerRuntime* runtime)
{
    if (runtime == nullptr)
        return;
    for (AudioMixerRuntime::EffectRecord& record : runtime->effects)
        if (record.unit)
            MIXER_CHECK(record.unit->release());
    for (AudioMixerRuntime::GroupRecord& group : runtime->groups)
        if (group.fader)
            MIXER_CHECK(group.fader->release());
    for (auto it = runtime->groups.rbegin(); it != runtime->groups.rend(); ++it)
        if (it->group)
            MIXER_CHECK(it->group->release());
    if (runtime->muteGroup)
        MIXER_CHECK(runtime->muteGroup->release());
    // Lets the kit drop the released units; no time passes, so nothing is mixed.
    MIXER_CHECK(runtime->system->setUpdateTime(0.0));
    MIXER_CHECK(runtime->system->update());
    delete runtime;
}

void ApplyAudioMixerMuteSolo(AudioMixerRuntime& runtime)
{
    const AudioMixerConstant& constant = *runtime.constant;
    bool anySolo = false;
    for (uint32_t i = 0; i < constant.groupCount; ++i)
        anySolo |= constant.groups[i].solo;
    for (uint32_t i = 0; i < constant.groupCount; ++i)
    {
        bool flagged = false;
        for (int32_t g = int32_t(i); g >= 0 && uint32_t(g) < constant.groupCount; g = constant.groups[g].parentIndex)
        {
            flagged |= anySolo ? constant.groups[g].solo : constant.groups[g].mute;
            if (g == 0)
                break;
        }
        const bool muted = anySolo ? !flagged : flagged;
        runtime.groupMuted[i] = muted;
        for (uint32_t e = 0; e < constant.effectCount; ++e)
            if (constant.effects[e].groupIndex == int32_t(i) && runtime.effects[e].plugin)
                SetPluginMuteFlag(runtime.effects[e].unit, muted);
    }
}

void ApplyAudioMixerEffectBypass(AudioMixerRuntime& runtime, uint32_t index)
{
    const AudioMixerConstant::Effect& effect = runtime.constant->effects[index];
    AudioMixerRuntime::EffectRecord& record = runtime.effects[index];
    if (record.unit == nullptr)
        return;
    const bool off = record.level.mixLevel == 0.0f || runtime.constant->groups[effect.groupIndex].bypassEffects || effect.bypass;
    const bool bypass =
        off && (effect.type >= 0 || (effect.type == AudioMixerConstant::kEffectSend && record.level.mixLevel == 0.0f));
    bool current = false;
    if (record.unit->getBypass(&current) == AudioKit::kOk && current != bypass)
        MIXER_CHECK(record.unit->setBypass(bypass));
}

void SuspendAudioMixerRuntime(AudioMixerRuntime& runtime)
{
    if (AudioKit::DSP* head = MasterHead(runtime))
        MIXER_CHECK(head->setActive(false));
}

void ResumeAudioMixerRuntime(AudioMixerRuntime& runtime)
{
    AudioKit::DSP* head = MasterHead(runtime);
    if (head == nullptr)
        return;
    bool active = false;
    head->getActive(&active);
    if (active)
        runtime.groups[0].blockB.suspendCountdown = int32_t(runtime.sampleRate);
    else
        MIXER_CHECK(head->setActive(true));
}

bool IsAudioMixerRuntimeSuspended(const AudioMixerRuntime& runtime)
{
    AudioKit::DSP* head = MasterHead(runtime);
    bool active = true;
    if (head)
        head->getActive(&active);
    return !active;
}

void UpdateAudioMixerRuntime(AudioMixerRuntime& runtime, float deltaTime, float suspendThreshold)
{
    const AudioMixerConstant& constant = *runtime.constant;
    float& t = runtime.transitionProgress;
    t = runtime.transitionTime <= 0.0f ? 1.0f : std::min(t + deltaTime / runtime.transitionTime, 1.0f);
    const uint32_t n = runtime.parameterCount;
    if (runtime.blendMode == 0)
    {
        const AudioMixerConstant::Snapshot& snapshot = constant.snapshots[runtime.currentSnapshot];
        for (uint32_t p = 0; p < n; ++p)
        {
            const float a = runtime.startValues[p], b = snapshot.values[p];
            runtime.currentValues[p] = a == b ? b : TransitionValue(snapshot.transitionType, a, b, t);
        }
        for (uint32_t o = 0; o < snapshot.overrideCount; ++o)
        {
            const uint32_t p = snapshot.overrides[o].parameter;
            if (p < n)
                runtime.currentValues[p] =
                    TransitionValue(snapshot.overrides[o].transitionType, runtime.startValues[p], snapshot.values[p], t);
        }
    }
    else
        for (uint32_t p = 0; p < n; ++p)
            runtime.currentValues[p] = runtime.startValues[p] + (runtime.targetValues[p] - runtime.startValues[p]) * t;
    for (uint32_t e = 0; e < constant.exposedParameterCount; ++e)
        if (runtime.exposedValues[e] != -std::numeric_limits<float>::infinity() && constant.exposedParameters[e] < n)
            runtime.currentValues[constant.exposedParameters[e]] = runtime.exposedValues[e];
    for (uint32_t p = 0; p < n; ++p)
        runtime.changed[p] = runtime.currentValues[p] != runtime.appliedValues[p];
    auto changed = [&](int32_t p) { return p >= 0 && uint32_t(p) < n && runtime.changed[size_t(p)]; };

    for (uint32_t g = 0; g < constant.groupCount; ++g)
    {
        AudioMixerRuntime::GroupRecord& group = runtime.groups[g];
        const AudioMixerConstant::Group& description = constant.groups[g];
        if (changed(description.volumeParameter))
        {
            const float gain = DecibelToGain(runtime.currentValues[size_t(description.volumeParameter)]);
            for (AudioMixerFaderBlock* block : {&group.blockB, &group.blockA})
                if (block->flags & AudioMixerFaderBlock::kApplyGain)
                {
                    block->targetGain = gain;
                    if (group.group)
                        MIXER_CHECK(group.group->overrideGainFactor(gain));
                }
        }
        if (changed(description.pitchParameter) && group.group)
            MIXER_CHECK(group.group->setPitch(runtime.currentValues[size_t(description.pitchParameter)]));
    }
    for (uint32_t e = 0; e < constant.effectCount; ++e)
    {
        const AudioMixerConstant::Effect& effect = constant.effects[e];
        AudioMixerRuntime::EffectRecord& record = runtime.effects[e];
        if (record.unit == nullptr)
            continue;
        if (changed(effect.mixLevelParameter))
        {
            const float level = DecibelToGain(runtime.currentValues[size_t(effect.mixLevelParameter)]);
            record.level.mixLevel = level;
            if (record.output)
            {
                MIXER_CHECK(record.output->setMix(level));
                if (record.dry)
                {
                    float d = 1.0f;
                    const int32_t dry = effect.dryLevelEffect;
                    if (dry >= 0 && uint32_t(dry) < constant.effectCount && runtime.effects[size_t(dry)].dry)
                        d = runtime.effects[size_t(dry)].level.mixLevel;
                    MIXER_CHECK(record.dry->setMix((1.0f - level) * d));
                }
            }
            ApplyAudioMixerEffectBypass(runtime, e);
        }
        for (uint32_t k = 0; k < effect.parameterCount; ++k)
            if (changed(int32_t(effect.parameterIndices[k])))
                MIXER_CHECK(record.unit->setParameter(int(k), runtime.currentValues[effect.parameterIndices[k]]));
    }
    runtime.appliedValues = runtime.currentValues;

    AudioMixerRuntime::GroupRecord& master = runtime.groups[0];
    if (master.group && GroupHasPlayingChannel(*master.group))
        ResumeAudioMixerRuntime(runtime);
    else if ((master.blockB.flags & AudioMixerFaderBlock::kTrackSuspendLevel) && master.blockB.suspendLevel < suspendThreshold &&
             master.blockB.suspendCountdown == 0)
    {
        master.blockB.suspendCountdown = -1;
        SuspendAudioMixerRuntime(runtime);
    }
}
