#pragma once
// The engine's own effect format and its bridge to the kit's units: a definition becomes a
// unit description, each unit carries an effect state that the definition's callbacks
// receive, and the registry keeps one handle per effect the loaded plug-in libraries offer.
#include <cstdint>
#include "Platform/AudioKit/AudioKitTypes.h"

struct AudioEffectState;
struct AudioHostClock;

typedef int (*AudioEffectStateCallback)(AudioEffectState* state);
typedef int (*AudioEffectProcessCallback)(AudioEffectState* state, float* in, float* out, unsigned length,
                                          int inChannels, int outChannels);
typedef int (*AudioEffectPositionCallback)(AudioEffectState* state, unsigned position);
typedef int (*AudioEffectSetFloatCallback)(AudioEffectState* state, int index, float value);
typedef int (*AudioEffectGetFloatCallback)(AudioEffectState* state, int index, float* value, char* valueText);

struct AudioEffectParameterDefinition
{
    char name[16];
    char unit[16];
    const char* description;
    float min;
    float max;
    float defaultValue;
    float displayScale;    // not read by the engine
    float displayExponent; // not read by the engine
};

struct AudioEffectDefinition
{
    enum : uint64_t
    {
        kFlagSideChainTarget = 1
    };
    uint32_t structSize;
    uint32_t parameterStructSize;
    uint32_t reserved[3];
    uint32_t parameterCount;
    uint64_t flags;
    char name[32];
    AudioEffectStateCallback create;
    AudioEffectStateCallback release;
    AudioEffectStateCallback reset;
    AudioEffectProcessCallback process;
    AudioEffectPositionCallback setPosition;
    AudioEffectParameterDefinition* parameterDefinitions;
    AudioEffectSetFloatCallback setFloatParameter;
    AudioEffectGetFloatCallback getFloatParameter;
    void* further; // not read by the engine
};

struct AudioEffectDescription;

struct AudioEffectState
{
    enum : uint32_t
    {
        kFlagSideChainTarget = 8
    };
    uint32_t structSize;
    uint32_t sampleRate;
    uint64_t currentClock;
    uint64_t previousClock;
    float* sideChainBuffer;
    void* userData;
    uint32_t flags;
    AudioHostClock* host;
    AudioEffectState* next;
    AudioEffectState* previous;
    AudioEffectDescription* description;
    AudioKit::DSP* unit;
};

struct AudioEffectHandle;

// A handle over a definition; with keepStates it lists the states of its live units.
AudioEffectHandle* WrapEffectDefinition(const AudioEffectDefinition& definition, bool keepStates);
// A handle of a kit's built-in unit type, with no definition.
AudioEffectHandle* WrapBuiltinEffect(int builtinType);
// Releases the units of its listed states, then the handle.
void DestroyEffectHandle(AudioEffectHandle* handle);
// Null when the kit refused the unit.
AudioKit::DSP* CreateEffectUnit(AudioEffectHandle& handle, AudioKit::System& system, void* userData,
                                float* sideChainBuffer);
const AudioEffectDefinition* GetEffectHandleDefinition(const AudioEffectHandle& handle);
int GetEffectHandleBuiltinType(const AudioEffectHandle& handle);
// References on the handle's description: the handle's own and one per live unit.
int GetEffectHandleReferenceCount(const AudioEffectHandle& handle);
// The kit's description made from the definition (parameters, hooks).
const AudioKit::DSPDescription& GetEffectHandleKitDescription(const AudioEffectHandle& handle);

// What the player's plug-in loader offers: its libraries and each one's definitions.
struct AudioPluginLibrarySource
{
    int (*libraryCount)();
    // The library's definitions and their number.
    const AudioEffectDefinition* const* (*definitions)(int library, int* count);
};
void SetAudioPluginLibrarySource(const AudioPluginLibrarySource* source);

// The registry after a sweep over the loaded libraries; null with count 0 when audio is
// disabled or nothing is registered.
AudioEffectHandle* const* GetAudioEffectDefinitions(int* count);
// Destroys every registered handle (at the end of a run).
void ClearAudioEffectRegistry();
