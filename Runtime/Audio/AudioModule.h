#pragma once
// The audio module: the IAudio provider and its registration in the module callback lists.
#include "Runtime/Core/Modules/IAudio.h"

class AudioModule : public IAudio
{
public:
    void SetListenerPause(bool pause) override;
    void SetGlobalPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void QuitHook() override {}
    void FrameEndHook() override {}
    void SceneLoadHook() override {}
    void SpareHookA() override {}
    void SpareHookB() override {}
    AudioClip* CreateAudioClipFromDownload(WWW& download, bool stream, bool compressed, int audioType) override;
    bool IsFormatSupported(const char* extension) override;
    AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) override;
    void DeleteAudioCustomFilter(AudioCustomFilter* filter) override;
    AudioKit::DSP* GetFilterDSP(AudioCustomFilter* filter) override;
    void SetDSPBypass(AudioKit::DSP* dsp, bool bypass) override;
    void AudioManagerAfterLoad(int mode) override;
};

struct ModuleCallbackTable;
// Adds the module's start (first list), no-operation (second) and stop (third) callbacks.
void RegisterAudioModule(ModuleCallbackTable& table);
void StartAudioModule(void* argument);
void StopAudioModule();

// The kit's sound type of a file extension (lower-cased): "ogg" 14, "mp2"/"mp3" 13,
// "wav" 20, "it" 10, "xm" 21, "s3m" 17, "mod" 12, else 0.
int GetSoundTypeFromExtension(const char* extension);
