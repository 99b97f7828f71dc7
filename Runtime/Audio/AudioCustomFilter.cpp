#include "Runtime/Audio/AudioCustomFilter.h"
#include <cstring>
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioScriptCallLock.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
const char kPath[] = "Runtime/Audio/AudioCustomFilter";
const AudioFilterScriptHost* gHost = nullptr;
} // namespace

void SetAudioFilterScriptHost(const AudioFilterScriptHost* host)
{
    gHost = host;
}

AudioCustomFilter::AudioCustomFilter(MonoBehaviour* behaviour) : m_Behaviour(behaviour)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

void AudioCustomFilter::Cleanup()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource)
        m_PlayingSource->Stop(true);
    m_PlayingSource = nullptr;
    m_Listener = nullptr;
    m_DSP->getBypass(&m_BypassOfReleased);
    ReportKitResult(m_DSP->release(), kPath, __LINE__, "m_DSP->release()");
    m_DSP = nullptr;
}

AudioKit::DSP* GetScriptFilterUnit(Orvex::Component& component, bool create)
{
    return gHost && gHost->filterUnit ? gHost->filterUnit(component, create) : nullptr;
}

AudioCustomFilter* GetCustomFilterOfUnit(AudioKit::DSP* unit)
{
    void* userData = nullptr;
    if (unit == nullptr || unit->getUserData(&userData) != AudioKit::kOk || userData == nullptr)
        return nullptr;
    // Of the units a game object's components give, only custom filters carry user data.
    return static_cast<AudioCustomFilter*>(userData);
}

void AudioCustomFilter::Init()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled() || manager->GetFMODSystem() == nullptr)
        return;
    if (m_DSP == nullptr)
    {
        AudioKit::DSPDescription dspdesc = {};
        dspdesc.read = &AudioCustomFilter::ReadCallback;
        dspdesc.userData = this;
        if (ReportKitResult(manager->GetFMODSystem()->createDSP(&dspdesc, &m_DSP), kPath, __LINE__,
                            "GetAudioManager().GetFMODSystem()->createDSP(&dspdesc, &m_DSP)") != AudioKit::kOk)
            m_DSP = nullptr;
        else
        {
            // A unit remade after a clean-up (its source was disabled) keeps serving an
            // enabled script.
            const bool bypass = m_HadUnit ? m_BypassOfReleased : true;
            ReportKitResult(m_DSP->setBypass(bypass), kPath, __LINE__, "m_DSP->setBypass(true)");
            m_HadUnit = true;
        }
    }
    m_Domain = GetManagedDomain();
}

AudioKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

AudioKit::Result AudioCustomFilter::ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned length,
                                                 int inChannels, int)
{
    void* userData = nullptr;
    if (state == nullptr || state->instance == nullptr || state->instance->getUserData(&userData) != AudioKit::kOk ||
        userData == nullptr || gHost == nullptr)
        return AudioKit::kOk;
    AudioCustomFilter& filter = *static_cast<AudioCustomFilter*>(userData);
    const size_t n = size_t(length) * size_t(inChannels);
    // Whatever the script does not deliver passes as it came in.
    std::memcpy(out, in, n * sizeof(float));
    if (!gHost->isEnabled(filter.m_Behaviour))
        return AudioKit::kOk;
    filter.m_InCallback = true;
    const bool attached = !Thread::CurrentThreadIsMainThread() && AttachScriptingThread() != 0;
    {
        AudioScriptCallLock& record = GetAudioManager().GetScriptCallLock();
        Mutex::AutoLock lock(record.GetFilterLock());
        ManagedObjectRef array = record.GetFilterArray(int32_t(n));
        float* values = static_cast<float*>(ManagedArrayElementAddress(array.Get(), 0, sizeof(float)));
        std::memcpy(values, in, n * sizeof(float));
        ManagedObject target = gHost->scriptObject(filter.m_Behaviour);
        ManagedMethod method = gHost->filterMethod(filter.m_Behaviour);
        if (target && method)
        {
            int32_t channels = inChannels;
            void* arguments[] = {array.Get(), &channels};
            ManagedObjectRef exception;
            InvokeManagedMethod(method, target, arguments, &exception);
            if (exception.Get() != nullptr)
                LogManagedException(exception.Get(), gHost->instanceID(filter.m_Behaviour), "");
            else
                std::memcpy(out, values, n * sizeof(float));
        }
    }
    if (attached)
        DetachScriptingThread();
    filter.m_InCallback = false;
    return AudioKit::kOk;
}
