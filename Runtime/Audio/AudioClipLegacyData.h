#pragma once
// What a clip fed from a download, a movie or a script keeps besides the stored fields:
// the sound's type and format, the movie's queued audio, the download and the script's
// sample methods.
#include <cstdint>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class WWW;

struct AudioClip::LegacyData
{
    int soundType = 0;
    int soundFormat = 0;
    // Guarded by the process-wide queue mutex (AudioClip::GetQueueMutex).
    dynamic_array<uint8_t> queuedAudioData{kMemAudioData};
    bool scriptGenerated = false;
    int lengthInSamples = 0;
    bool scriptStream = true;
    WWW* download = nullptr;
    bool external = false;
    void* movie = nullptr;
    ManagedDomain domain = nullptr;
    ManagedMethod pcmReaderMethod = nullptr;
    ManagedMethod pcmSetPositionMethod = nullptr;
    bool downloadStream = false;
    bool downloadCompressed = false;
};
