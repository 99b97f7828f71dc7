#pragma once
// A script component's OnAudioFilterRead as an effect unit of the kit: the unit's read
// callback hands each block to the script on the mixer thread and copies its result back.
#include <cstdint>
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class AudioListener;
class AudioSource;
class MonoBehaviour;
namespace Orvex
{
class Component;
}

// What the filter needs of the script host: whether the component is enabled, its script
// object, its cached OnAudioFilterRead method and its instance ID. Installed by the host.
struct AudioFilterScriptHost
{
    bool (*isEnabled)(MonoBehaviour* behaviour);
    ManagedObject (*scriptObject)(MonoBehaviour* behaviour);
    ManagedMethod (*filterMethod)(MonoBehaviour* behaviour);
    int32_t (*instanceID)(MonoBehaviour* behaviour);
    // The custom-filter unit of a component that is a script behaviour, made on demand when
    // `create` is set; null for other components and for scripts without the method.
    AudioKit::DSP* (*filterUnit)(Orvex::Component& component, bool create);
};
void SetAudioFilterScriptHost(const AudioFilterScriptHost* host);

class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Made on demand; null with audio disabled or when the kit refused it.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    MonoBehaviour* GetBehaviour() const { return m_Behaviour; }
    bool IsInCallback() const { return m_InCallback; }
    // Stops the source playing the unit and releases the unit; the next asking makes a new
    // one, bypassed as the released one was.
    void Cleanup();

    bool m_SavedBypassState = false;
    AudioSource* m_PlayingSource = nullptr;
    AudioListener* m_Listener = nullptr;

private:
    void Init();
    static AudioKit::Result ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned length,
                                         int inChannels, int outChannels);

    ManagedDomain m_Domain = nullptr;
    AudioKit::DSP* m_DSP = nullptr;
    MonoBehaviour* m_Behaviour;
    bool m_InCallback = false;
    bool m_HadUnit = false;
    bool m_BypassOfReleased = true;
};

// The script filter unit of a component (see AudioFilterScriptHost::filterUnit).
AudioKit::DSP* GetScriptFilterUnit(Orvex::Component& component, bool create);
// The custom filter a unit carries; null for units of other kinds.
AudioCustomFilter* GetCustomFilterOfUnit(AudioKit::DSP* unit);
