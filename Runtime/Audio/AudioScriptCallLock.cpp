#include "Runtime/Audio/AudioScriptCallLock.h"
#include <algorithm>
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
ManagedObjectRef NewFloatArray(int32_t n)
{
    return CreateManagedArray(ScriptClassOf<float>(), sizeof(float), n);
}

ManagedObject KeepPinned(int32_t n, ManagedGCHandle* handle)
{
    ManagedObjectRef array = NewFloatArray(n);
    *handle = ManagedGCHandleNewPinned(array.Get());
    return ManagedGCHandleGetTarget(*handle);
}
} // namespace

AudioScriptCallLock::AudioScriptCallLock(AudioKit::System* system)
{
    if (system == nullptr)
        return;
    Mutex::AutoLock filterLock(m_FilterLock);
    Mutex::AutoLock pcmLock(m_PCMLock);
    unsigned blockLength = 0;
    int blocks = 0;
    system->getDSPBufferSize(&blockLength, &blocks);
    int outputChannels = 0, maxInputChannels = 0;
    system->getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels, nullptr, nullptr);
    m_PCMLength = kPCMArrayLength;
    m_PCMArray = KeepPinned(m_PCMLength, &m_PCMHandle);
    m_FilterLength = int32_t(blockLength) * std::max(outputChannels, maxInputChannels);
    m_FilterArray = KeepPinned(m_FilterLength, &m_FilterHandle);
}

AudioScriptCallLock::~AudioScriptCallLock()
{
    if (m_PCMHandle)
        ManagedGCHandleFree(m_PCMHandle);
    if (m_FilterHandle)
        ManagedGCHandleFree(m_FilterHandle);
}

ManagedObjectRef AudioScriptCallLock::GetFilterArray(int32_t n)
{
    return m_FilterArray != nullptr && m_FilterLength == n ? ManagedObjectRef(m_FilterArray) : NewFloatArray(n);
}

ManagedObjectRef AudioScriptCallLock::GetPCMArray(int32_t n)
{
    return m_PCMArray != nullptr && m_PCMLength == n ? ManagedObjectRef(m_PCMArray) : NewFloatArray(n);
}
