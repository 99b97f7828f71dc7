#include "Runtime/Audio/AudioListener.h"
#include <cmath>
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(AudioListener, &AudioListener::InitializeClass, nullptr, nullptr)

namespace
{
const char kPath[] = "Runtime/Audio/AudioListener";

void HandleDidAddComponent(Object* receiver, int, MessageData*)
{
    static_cast<AudioListener*>(receiver)->ApplyFilters();
}

Vector3f NormalisedOrZero(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-5f ? Vector3f(v.x / length, v.y / length, v.z / length) : Vector3f(0, 0, 0);
}
} // namespace

void AudioListener::InitializeClass()
{
    RegisterMessageHandler(ClassID(AudioListener), kDidAddComponent, &HandleDidAddComponent, 0);
}

AudioListener::AudioListener(MemoryLabel label) : AudioBehaviour(label), m_ListenerNode(this) {}
AudioListener::~AudioListener() {}

void AudioListener::AddToManager()
{
    m_LastPosition = GetTransformPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(this);
    ApplyFilters();
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    Orvex::GameObject* object = GetGameObjectPtr();
    if (manager == nullptr || object == nullptr || manager->GetChannelGroup_FX_IgnoreVolume() == nullptr)
        return;
    // Built-in filter components are not classes of this program: only script filters.
    for (int i = 0; i < object->GetComponentCount(); ++i)
    {
        AudioKit::DSP* dsp = GetScriptFilterUnit(object->GetComponentAtIndex(i), true);
        if (dsp == nullptr)
            continue;
        if (AudioCustomFilter* filter = GetCustomFilterOfUnit(dsp))
        {
            if (filter->m_PlayingSource != nullptr)
            {
                WarningStringObject("GameObject has both an AudioSource and an AudioListener attached. While built-in "
                                    "filters like lowpass are instantiated separately, the custom script DSP filter "
                                    "components may only be used by either the AudioSource or AudioListener at a time. "
                                    "In this case it was attached to the AudioSource first, so it remains connected to "
                                    "this.",
                                    this);
                continue;
            }
            filter->m_Listener = this;
        }
        ReportKitResult(dsp->remove(), kPath, __LINE__, "dsp->remove()");
        ReportKitResult(manager->GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, nullptr), kPath, __LINE__,
                        "GetAudioManager().GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, 0)");
    }
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(this);
}

void AudioListener::Update()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == 2)
        UpdateListener();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == 1)
        UpdateListener();
}

void AudioListener::UpdateListener()
{
    const Vector3f position = GetTransformPosition();
    const TimeManager* time = GetTimeManagerPtr();
    const float inverseDelta = time ? time->GetInvDeltaTime() : 0.0f;
    const Vector3f velocity((position.x - m_LastPosition.x) * inverseDelta, (position.y - m_LastPosition.y) * inverseDelta,
                            (position.z - m_LastPosition.z) * inverseDelta);
    Orvex::GameObject* object = GetGameObjectPtr();
    Transform* transform = object ? object->GetTransformPtr() : nullptr;
    const Vector3f up = transform ? NormalisedOrZero(transform->TransformDirection(Vector3f(0, 1, 0))) : Vector3f(0, 1, 0);
    const Vector3f forward = transform ? NormalisedOrZero(transform->TransformDirection(Vector3f(0, 0, 1))) : Vector3f(0, 0, 1);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UpdateListener(position, velocity, up, forward);
    m_LastPosition = position;
}
