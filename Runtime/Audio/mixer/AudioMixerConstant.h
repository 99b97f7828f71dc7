#pragma once
// The read-only description of a mixer that its runtime is built from: groups, effects,
// snapshots and exposed parameters, as the mixer asset lays them out. Arrays are borrowed;
// the asset (or a test) owns them for the runtime's life.
#include <cstdint>

struct AudioMixerConstant
{
    enum EffectType : int32_t
    {
        kEffectDuckVolume = -5,
        kEffectReceive = -4,
        kEffectSend = -3,
        kEffectEmbeddedFader = -2,
        kEffectPluginBase = 1000,
    };

    struct Group
    {
        int32_t parentIndex; // -1 for the master group (group 0)
        int32_t volumeParameter; // dB
        int32_t pitchParameter;
        bool mute;
        bool solo;
        bool bypassEffects;
    };

    struct Effect
    {
        int32_t type;
        int32_t groupIndex;
        int32_t sendTargetEffect; // -1: none
        int32_t mixLevelParameter; // -1: none; dB
        int32_t dryLevelEffect; // -1: none
        bool bypass;
        uint32_t parameterCount;
        const uint32_t* parameterIndices; // mixer parameter per effect parameter
    };

    struct TransitionOverride
    {
        uint32_t parameter;
        int32_t transitionType;
    };

    struct Snapshot
    {
        const float* values; // one per mixer parameter
        int32_t transitionType;
        uint32_t overrideCount;
        const TransitionOverride* overrides;
    };

    typedef uint8_t GroupIdentifier[16];

    uint32_t groupCount;
    const Group* groups;
    const GroupIdentifier* groupIdentifiers;
    uint32_t effectCount;
    const Effect* effects;
    uint32_t sideChainBufferCount;
    uint32_t snapshotCount;
    uint32_t parameterCount; // values per snapshot
    const Snapshot* snapshots;
    const char* const* groupNames;
    uint32_t exposedParameterCount;
    const uint32_t* exposedParameters;
    const char* const* pluginEffectNames; // type 1000 + k names entry k
};
