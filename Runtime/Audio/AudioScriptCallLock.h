#pragma once
// The audio manager's record for calls into scripts from the kit's threads: two recursive
// locks (script filters, script-fed clips) and the float arrays handed to those scripts,
// made once and pinned so that the mixer thread can use them at any time.
#include <cstdint>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

namespace AudioKit
{
class System;
}

class AudioScriptCallLock
{
public:
    enum
    {
        kPCMArrayLength = 4096
    };
    // Without a system (audio disabled) no arrays are made.
    explicit AudioScriptCallLock(AudioKit::System* system);
    ~AudioScriptCallLock();
    AudioScriptCallLock(const AudioScriptCallLock&) = delete;
    AudioScriptCallLock& operator=(const AudioScriptCallLock&) = delete;

    // The kept array when its length is exactly n, else a new one of n floats (the caller's
    // reference keeps it for the call).
    ManagedObjectRef GetFilterArray(int32_t n);
    ManagedObjectRef GetPCMArray(int32_t n);
    int32_t GetFilterArrayLength() const { return m_FilterLength; }

    Mutex& GetFilterLock() { return m_FilterLock; }
    Mutex& GetPCMLock() { return m_PCMLock; }

private:
    ManagedObject m_PCMArray = nullptr;
    ManagedGCHandle m_PCMHandle = 0;
    int32_t m_PCMLength = 0;
    ManagedObject m_FilterArray = nullptr;
    ManagedGCHandle m_FilterHandle = 0;
    int32_t m_FilterLength = 0;
    Mutex m_FilterLock;
    Mutex m_PCMLock;
};
