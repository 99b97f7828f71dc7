#pragma once
// The audio module's services to start-up, the frame loop and the script host.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers, in this order.
class AudioClip;
class AudioCustomFilter;
class MonoBehaviour;
class WWW;
namespace AudioKit
{
class DSP;
}

class IAudio
{
public:
    virtual ~IAudio() = 0;

    virtual void SetListenerPause(bool pause) = 0;
    virtual void SetGlobalPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    // The audio manager, then the sound manager when it exists.
    virtual void Update() = 0;
    virtual void QuitHook() = 0;
    virtual void FrameEndHook() = 0;
    virtual void SceneLoadHook() = 0;
    virtual void SpareHookA() = 0;
    virtual void SpareHookB() = 0;
    // A clip fed from the download, or null (with the reason logged).
    virtual AudioClip* CreateAudioClipFromDownload(WWW& download, bool stream, bool compressed, int audioType) = 0;
    virtual bool IsFormatSupported(const char* extension) = 0;
    virtual AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) = 0;
    virtual void DeleteAudioCustomFilter(AudioCustomFilter* filter) = 0;
    virtual AudioKit::DSP* GetFilterDSP(AudioCustomFilter* filter) = 0;
    virtual void SetDSPBypass(AudioKit::DSP* dsp, bool bypass) = 0;
    virtual void AudioManagerAfterLoad(int mode) = 0;
};

inline IAudio::~IAudio() {}
