#include "Runtime/Audio/AudioEffectBridge.h"
#include <cstring>
#include <vector>
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioHostClock.h"
#include "Runtime/Audio/AudioManager.h"

struct AudioEffectDescription
{
    AudioKit::DSPDescription kit;
    std::vector<AudioKit::DSPParameterDesc> kitParameters;
    std::vector<char*> descriptionTexts;
    AudioEffectDefinition definition;
    std::vector<AudioEffectParameterDefinition> parameters;
    int references = 0;
};

struct AudioEffectHandle
{
    AudioEffectDescription* description = nullptr;
    bool present = false;
    int builtinType = 0;
    // A sentinel whose links ring the live states; null when the handle keeps none.
    AudioEffectState* states = nullptr;
};

namespace
{
const AudioPluginLibrarySource* gLibrarySource = nullptr;
std::vector<AudioEffectHandle*>& Registry()
{
    static std::vector<AudioEffectHandle*> registry;
    return registry;
}

void Retain(AudioEffectDescription* description)
{
    ++description->references;
}

void Release(AudioEffectDescription* description)
{
    if (--description->references > 0)
        return;
    for (char* text : description->descriptionTexts)
        delete[] text;
    delete description;
}

void Unlink(AudioEffectState& state)
{
    state.previous->next = state.next;
    state.next->previous = state.previous;
    state.next = state.previous = &state;
}

// The state behind a unit, refreshed from the host clock.
AudioEffectState* StateOf(AudioKit::DSPState* kitState)
{
    void* userData = nullptr;
    if (kitState == nullptr || kitState->instance == nullptr || kitState->instance->getUserData(&userData) != AudioKit::kOk)
        return nullptr;
    AudioEffectState* state = static_cast<AudioEffectState*>(userData);
    if (state == nullptr)
        return nullptr;
    const AudioHostClock& host = GetAudioHostClock();
    state->flags = (state->flags & ~3u) | (host.status.load() & 3u);
    state->currentClock = host.clock.load();
    state->sampleRate = uint32_t(host.sampleRate.load());
    return state;
}

AudioKit::Result Answer(int result)
{
    return result == 0 ? AudioKit::kOk : AudioKit::kErrUnsupported;
}

AudioKit::Result HookCreate(AudioKit::DSPState* kitState)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    const AudioEffectDefinition& definition = state->description->definition;
    const AudioKit::Result result = Answer(definition.create ? definition.create(state) : 0);
    kitState->pluginData = state;
    return result;
}

AudioKit::Result HookRelease(AudioKit::DSPState* kitState)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    kitState->instance->setUserData(nullptr);
    const AudioEffectDefinition& definition = state->description->definition;
    const AudioKit::Result result = Answer(definition.release ? definition.release(state) : 0);
    Unlink(*state);
    Release(state->description);
    delete state;
    return result;
}

AudioKit::Result HookReset(AudioKit::DSPState* kitState)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    const AudioEffectDefinition& definition = state->description->definition;
    return Answer(definition.reset ? definition.reset(state) : 0);
}

AudioKit::Result HookRead(AudioKit::DSPState* kitState, float* in, float* out, unsigned length, int inChannels,
                          int outChannels)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    const bool sideChain = state->sideChainBuffer != nullptr && (state->flags & AudioEffectState::kFlagSideChainTarget);
    const bool contiguous = state->currentClock - state->previousClock == length;
    const size_t values = size_t(length) * size_t(inChannels);
    // The buffer holds the sends of this block only: after a gap it is cleared first.
    if (sideChain && !contiguous)
        std::memset(state->sideChainBuffer, 0, values * sizeof(float));
    const AudioEffectDefinition& definition = state->description->definition;
    const int result = definition.process ? definition.process(state, in, out, length, inChannels, outChannels) : 0;
    if (sideChain && contiguous)
        std::memset(state->sideChainBuffer, 0, values * sizeof(float));
    state->previousClock = state->currentClock;
    return Answer(result);
}

AudioKit::Result HookSetPosition(AudioKit::DSPState* kitState, unsigned position)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    const AudioEffectDefinition& definition = state->description->definition;
    return Answer(definition.setPosition ? definition.setPosition(state, position) : 0);
}

AudioKit::Result HookSetParameter(AudioKit::DSPState* kitState, int index, float value)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    const AudioEffectDefinition& definition = state->description->definition;
    return Answer(definition.setFloatParameter ? definition.setFloatParameter(state, index, value) : 0);
}

AudioKit::Result HookGetParameter(AudioKit::DSPState* kitState, int index, float* value, char* valueText)
{
    AudioEffectState* state = StateOf(kitState);
    if (state == nullptr)
        return AudioKit::kErrInvalidHandle;
    const AudioEffectDefinition& definition = state->description->definition;
    return Answer(definition.getFloatParameter ? definition.getFloatParameter(state, index, value, valueText) : 0);
}

AudioEffectDescription* Describe(const AudioEffectDefinition& definition)
{
    AudioEffectDescription* description = new AudioEffectDescription();
    description->definition = definition;
    if (definition.parameterDefinitions)
        description->parameters.assign(definition.parameterDefinitions,
                                       definition.parameterDefinitions + definition.parameterCount);
    description->definition.parameterDefinitions = description->parameters.data();
    for (const AudioEffectParameterDefinition& parameter : description->parameters)
    {
        AudioKit::DSPParameterDesc kit = {};
        kit.min = parameter.min;
        kit.max = parameter.max;
        kit.defaultValue = parameter.defaultValue;
        std::memcpy(kit.name, parameter.name, sizeof(kit.name));
        std::memcpy(kit.label, parameter.unit, sizeof(kit.label));
        kit.name[sizeof(kit.name) - 1] = kit.label[sizeof(kit.label) - 1] = 0;
        const char* text = parameter.description ? parameter.description : "";
        char* copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        description->descriptionTexts.push_back(copy);
        kit.description = copy;
        description->kitParameters.push_back(kit);
    }
    AudioKit::DSPDescription& kit = description->kit;
    kit = {};
    std::memcpy(kit.name, definition.name, sizeof(kit.name));
    kit.name[sizeof(kit.name) - 1] = 0;
    kit.create = HookCreate;
    kit.release = HookRelease;
    kit.reset = HookReset;
    kit.read = HookRead;
    kit.setPosition = HookSetPosition;
    kit.setParameter = HookSetParameter;
    kit.getParameter = HookGetParameter;
    kit.parameterCount = int(description->kitParameters.size());
    kit.parameters = description->kitParameters.empty() ? nullptr : description->kitParameters.data();
    return description;
}

bool SameName(const char* a, const char* b)
{
    return std::strncmp(a, b, sizeof(AudioEffectDefinition::name)) == 0;
}
} // namespace

AudioEffectHandle* WrapEffectDefinition(const AudioEffectDefinition& definition, bool keepStates)
{
    AudioEffectHandle* handle = new AudioEffectHandle();
    handle->description = Describe(definition);
    Retain(handle->description);
    if (keepStates)
    {
        handle->states = new AudioEffectState();
        handle->states->next = handle->states->previous = handle->states;
    }
    return handle;
}

AudioEffectHandle* WrapBuiltinEffect(int builtinType)
{
    AudioEffectHandle* handle = new AudioEffectHandle();
    handle->builtinType = builtinType;
    return handle;
}

void DestroyEffectHandle(AudioEffectHandle* handle)
{
    if (handle == nullptr)
        return;
    if (handle->states)
    {
        // Each release unlinks its state.
        while (handle->states->next != handle->states)
        {
            AudioEffectState* state = handle->states->next;
            AudioKit::DSP* unit = state->unit;
            Unlink(*state);
            if (unit)
                unit->release();
        }
        delete handle->states;
    }
    if (handle->description)
        Release(handle->description);
    delete handle;
}

AudioKit::DSP* CreateEffectUnit(AudioEffectHandle& handle, AudioKit::System& system, void* userData,
                                float* sideChainBuffer)
{
    AudioKit::DSP* unit = nullptr;
    if (handle.builtinType != 0)
        return system.createDSPByType(handle.builtinType, &unit) == AudioKit::kOk ? unit : nullptr;
    AudioEffectState* state = new AudioEffectState();
    state->structSize = 64;
    state->userData = userData;
    state->sideChainBuffer = sideChainBuffer;
    state->host = &GetAudioHostClock();
    if (handle.description->definition.flags & AudioEffectDefinition::kFlagSideChainTarget)
        state->flags |= AudioEffectState::kFlagSideChainTarget;
    state->description = handle.description;
    Retain(state->description);
    state->next = state->previous = state;
    if (handle.states)
    {
        state->previous = handle.states->previous;
        state->next = handle.states;
        handle.states->previous->next = state;
        handle.states->previous = state;
    }
    handle.description->kit.userData = state;
    if (system.createDSP(&handle.description->kit, &unit) != AudioKit::kOk)
    {
        Unlink(*state);
        Release(state->description);
        delete state;
        return nullptr;
    }
    state->unit = unit;
    return unit;
}

const AudioEffectDefinition* GetEffectHandleDefinition(const AudioEffectHandle& handle)
{
    return handle.description ? &handle.description->definition : nullptr;
}

int GetEffectHandleBuiltinType(const AudioEffectHandle& handle)
{
    return handle.builtinType;
}

int GetEffectHandleReferenceCount(const AudioEffectHandle& handle)
{
    return handle.description ? handle.description->references : 0;
}

const AudioKit::DSPDescription& GetEffectHandleKitDescription(const AudioEffectHandle& handle)
{
    return handle.description->kit;
}

void SetAudioPluginLibrarySource(const AudioPluginLibrarySource* source)
{
    gLibrarySource = source;
}

AudioEffectHandle* const* GetAudioEffectDefinitions(int* count)
{
    *count = 0;
    const AudioManager* manager = GetAudioManagerPtr();
    if (manager != nullptr && manager->IsAudioDisabled())
        return nullptr;
    std::vector<AudioEffectHandle*>& registry = Registry();
    if (registry.capacity() == 0)
        registry.reserve(1024);
    for (AudioEffectHandle* handle : registry)
        handle->present = handle->builtinType != 0;
    const int libraries = gLibrarySource ? gLibrarySource->libraryCount() : 0;
    for (int library = 0; library < libraries; ++library)
    {
        int definitionCount = 0;
        const AudioEffectDefinition* const* definitions = gLibrarySource->definitions(library, &definitionCount);
        for (int i = 0; i < definitionCount; ++i)
        {
            const AudioEffectDefinition& definition = *definitions[i];
            bool found = false;
            for (AudioEffectHandle* handle : registry)
                if (handle->description && SameName(handle->description->definition.name, definition.name))
                {
                    handle->present = found = true;
                    break;
                }
            if (!found)
            {
                registry.push_back(WrapEffectDefinition(definition, true));
                registry.back()->present = true;
            }
        }
    }
    for (size_t i = 0; i < registry.size();)
    {
        if (registry[i]->present)
        {
            ++i;
            continue;
        }
        DestroyEffectHandle(registry[i]);
        registry[i] = registry.back();
        registry.pop_back();
    }
    *count = int(registry.size());
    return registry.empty() ? nullptr : registry.data();
}

void ClearAudioEffectRegistry()
{
    for (AudioEffectHandle* handle : Registry())
        DestroyEffectHandle(handle);
    Registry().clear();
}
