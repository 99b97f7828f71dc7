#pragma once
// A sound asset seen from scripts: its length, and the two sample callbacks of clips that
// scripts feed, which the engine calls by name.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
typedef ScriptDelegate<void(ScriptArray<float>)> PCMReaderCallback;
typedef ScriptDelegate<void(int32_t)> PCMSetPositionCallback;

class AudioClip : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(AudioClip)
public:
    // Seconds.
    float get_length() const;

    // Empty callbacks are skipped.
    void InvokePCMReaderCallback_Internal(const ScriptArray<float>& data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);

    PCMReaderCallback m_PCMReaderCallback;
    PCMSetPositionCallback m_PCMSetPositionCallback;
};

void DefineAudioClipClasses();
} // namespace OrvexEngine
