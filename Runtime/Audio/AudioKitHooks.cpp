#include "Runtime/Audio/AudioKitHooks.h"
#include <cstdio>
#include <cstring>
#include <new>
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioEffectBridge.h"
#include "Runtime/Audio/AudioHostClock.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"

namespace
{
const char kPath[] = "Runtime/Audio/AudioManager";

void* KitAllocate(unsigned size, uint32_t type)
{
    return AllocateWithLabel(size, MemoryLabel(AudioKitMemoryLabel(type)), 16, __FILE__, __LINE__);
}
void* KitReallocate(void* pointer, unsigned size, uint32_t type)
{
    return ReallocateWithLabel(pointer, size, 16, MemoryLabel(AudioKitMemoryLabel(type)), 0, __FILE__, __LINE__);
}
void KitFree(void* pointer, uint32_t type) { FreeWithLabel(pointer, MemoryLabel(AudioKitMemoryLabel(type))); }

template <class T> void ForEachObject(int classID, void (*visit)(T&))
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    Object::FindObjectsOfType(classID, &objects, false);
    for (Object* object : objects)
        visit(*static_cast<T*>(object));
}
} // namespace

int AudioKitMemoryLabel(uint32_t type)
{
    switch (type & 0xFFFF)
    {
        case 1:
        case 2: return kMemFMODStream;
        case 4: return kMemFMODSample;
        case 8: return kMemFMODExtraDSP;
        default: return kMemFMOD;
    }
}

void InstallAudioKitMemoryHooks()
{
    AudioKit::Memory_Initialize(nullptr, 0, KitAllocate, KitReallocate, KitFree, AudioKit::kMemoryAll);
}

void InstallAudioKitFileHooks(AudioKit::System& system)
{
    system.setFileSystem(AudioFileOpen, AudioFileClose, AudioFileRead, AudioFileSeek, -1);
}

AudioKit::Result AudioFileOpen(const char* name, int, unsigned* fileSize, void** handle, void**)
{
    FileAccessor* file = new (std::nothrow) FileAccessor();
    if (file == nullptr)
        return AudioKit::kErrMemory;
    // A clip's resource is named relative to the data folder, as the serialized files are.
    if (name == nullptr || !file->OpenPath(PathToAbsolutePath(name).c_str(), kFileRead, 0))
    {
        delete file;
        return AudioKit::kErrFileNotFound;
    }
    *fileSize = unsigned(file->Size());
    *handle = file;
    return AudioKit::kOk;
}

AudioKit::Result AudioFileClose(void* handle, void*)
{
    FileAccessor* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return AudioKit::kErrFileBad;
    const bool closed = file->Close();
    delete file;
    return closed ? AudioKit::kOk : AudioKit::kErrFileBad;
}

AudioKit::Result AudioFileRead(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void*)
{
    FileAccessor* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return AudioKit::kErrInternal;
    uint64_t read = 0;
    if (!file->Read(size, buffer, &read))
        return AudioKit::kErrFileBad;
    *bytesRead = unsigned(read);
    return read >= size ? AudioKit::kOk : AudioKit::kErrFileEOF;
}

AudioKit::Result AudioFileSeek(void* handle, unsigned position, void*)
{
    FileAccessor* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return AudioKit::kErrInternal;
    return file->Seek(position, kSeekBegin) ? AudioKit::kOk : AudioKit::kErrFileBad;
}

AudioKit::Result AudioDeviceListChanged(AudioKit::System* system, AudioKit::SystemCallbackType type, void*, void*)
{
    if (type != AudioKit::kSystemCallbackDeviceListChanged)
        return AudioKit::kOk;
    int drivers = 0;
    const AudioKit::Result counted = system->getNumDrivers(&drivers);
    if (counted != AudioKit::kOk || drivers == 0)
        return counted;
    const AudioKit::Result selected = system->setDriver(0);
    AudioManager* manager = GetAudioManagerPtr();
    if (manager)
        manager->OnDeviceListChanged();
    if (selected != AudioKit::kOk)
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "Default audio device was changed, but the audio system failed to initialize it (%s). "
                      "Attempting to reset sound system.",
                      AudioKit::ResultString(selected));
        WarningString(text);
        if (manager)
            manager->RequestReset();
        return selected;
    }
    return AudioKit::kOk;
}

int MasterDSPProcess(AudioEffectState*, float* in, float* out, unsigned length, int inChannels, int)
{
    GetAudioHostClock().clock += length;
    std::memcpy(out, in, sizeof(float) * length * unsigned(inChannels));
    return 0;
}

AudioKit::DSP* CreateMasterDSP(AudioKit::System& system)
{
    AudioEffectDefinition definition = {};
    definition.structSize = sizeof(AudioEffectDefinition);
    definition.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    std::snprintf(definition.name, sizeof(definition.name), "MasterDSP");
    definition.process = MasterDSPProcess;
    // The unit's state keeps the description alive; the handle is not needed after.
    AudioEffectHandle* handle = WrapEffectDefinition(definition, false);
    AudioKit::DSP* unit = CreateEffectUnit(*handle, system, &GetAudioHostClock(), nullptr);
    DestroyEffectHandle(handle);
    if (unit == nullptr)
        ErrorString("The audio system could not create its MasterDSP unit; the mix clock will not advance.");
    return unit;
}

void RerouteReverbUnits(AudioKit::System& system)
{
    AudioKit::ChannelGroup* master = nullptr;
    // Settles the unit graph; no frame has passed, so nothing is mixed.
    AUDIO_KIT_CHECK(kPath, system.setUpdateTime(0.0));
    AUDIO_KIT_CHECK(kPath, system.update());
    if (AUDIO_KIT_CHECK(kPath, system.getMasterChannelGroup(&master)) != AudioKit::kOk)
        return;
    AudioKit::DSP* head = nullptr;
    AudioKit::DSP* parent = nullptr;
    AudioKit::DSP* below = nullptr;
    AudioKit::DSP* target = nullptr;
    if (AUDIO_KIT_CHECK(kPath, master->getDSPHead(&head)) != AudioKit::kOk ||
        AUDIO_KIT_CHECK(kPath, head->getOutput(0, &parent, nullptr)) != AudioKit::kOk ||
        AUDIO_KIT_CHECK(kPath, head->getInput(0, &below, nullptr)) != AudioKit::kOk ||
        AUDIO_KIT_CHECK(kPath, below->getInput(0, &target, nullptr)) != AudioKit::kOk)
        return;
    int inputs = 0;
    AUDIO_KIT_CHECK(kPath, parent->getNumInputs(&inputs));
    for (int i = 0; i < inputs; ++i)
    {
        AudioKit::DSP* unit = nullptr;
        if (AUDIO_KIT_CHECK(kPath, parent->getInput(i, &unit, nullptr)) != AudioKit::kOk)
            continue;
        char name[32] = {0};
        AUDIO_KIT_CHECK(kPath, unit->getInfo(name, nullptr, nullptr, nullptr, nullptr));
        if (std::strcmp(name, "SFX Reverb") == 0)
        {
            AUDIO_KIT_CHECK(kPath, unit->disconnectAll(false, true));
            AUDIO_KIT_CHECK(kPath, target->addInput(unit, nullptr));
        }
    }
}

void ReleaseAllClipSounds()
{
    ForEachObject<AudioClip>(ClassID(AudioClip), [](AudioClip& clip) { clip.m_Sound.Release(); });
}

void ReloadAllClips()
{
    ForEachObject<AudioClip>(ClassID(AudioClip), [](AudioClip& clip) { clip.ReloadSound(); });
}

void ReapplyAllSources()
{
    ForEachObject<AudioSource>(ClassID(AudioSource), [](AudioSource& source) { source.AfterLoad(AfterLoadMode::Default); });
}

void CleanupAllSources()
{
    ForEachObject<AudioSource>(ClassID(AudioSource), [](AudioSource& source) { source.Cleanup(); });
}

void SaveAndReleaseScriptFilterUnits()
{
    ForEachObject<Orvex::Component>(ClassID(MonoBehaviour), [](Orvex::Component& behaviour) {
        AudioKit::DSP* unit = GetScriptFilterUnit(behaviour, false);
        if (AudioCustomFilter* filter = GetCustomFilterOfUnit(unit))
        {
            AUDIO_KIT_CHECK(kPath, unit->getBypass(&filter->m_SavedBypassState));
            filter->Cleanup();
        }
    });
}

void RestoreScriptFilterBypassStates()
{
    ForEachObject<Orvex::Component>(ClassID(MonoBehaviour), [](Orvex::Component& behaviour) {
        AudioKit::DSP* unit = GetScriptFilterUnit(behaviour, false);
        if (AudioCustomFilter* filter = GetCustomFilterOfUnit(unit))
            AUDIO_KIT_CHECK(kPath, unit->setBypass(filter->m_SavedBypassState));
    });
}
