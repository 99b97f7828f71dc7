#pragma once
// What the engine installs in the audio kit: allocation and file hooks, the device-change
// callback and the master unit that advances the host clock; and the passes over every
// clip and source that a restart of the kit runs.
#include "Platform/AudioKit/AudioKitTypes.h"

void InstallAudioKitMemoryHooks();
void InstallAudioKitFileHooks(AudioKit::System& system);
// The memory label of a kit memory type: 1, 2 "FMODStream"; 4 "FMODSample"; 8 "FMODExtraDSP"; else "FMOD".
int AudioKitMemoryLabel(uint32_t type);

AudioKit::Result AudioFileOpen(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
AudioKit::Result AudioFileClose(void* handle, void* userData);
AudioKit::Result AudioFileRead(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void* userData);
AudioKit::Result AudioFileSeek(void* handle, unsigned position, void* userData);

AudioKit::Result AudioDeviceListChanged(AudioKit::System* system, AudioKit::SystemCallbackType type, void*, void*);
// The engine's own effect (through the effect bridge) that advances the host clock.
struct AudioEffectState;
int MasterDSPProcess(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels, int outChannels);
AudioKit::DSP* CreateMasterDSP(AudioKit::System& system);
void RerouteReverbUnits(AudioKit::System& system);

void ReleaseAllClipSounds();
void ReloadAllClips();
void ReapplyAllSources();
// Stops every source and releases its channel groups, whatever its state: closing the kit
// frees them all, so none may keep one.
void CleanupAllSources();
// Before the kit closes: every script filter keeps its unit's bypass state and lets the
// unit go (closing frees every unit, so no filter may keep one).
void SaveAndReleaseScriptFilterUnits();
// After a restart: the units made again take the bypass states kept before.
void RestoreScriptFilterBypassStates();
