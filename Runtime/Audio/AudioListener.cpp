#include "Runtime/Audio/AudioListener.h"
#include <cmath>
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(AudioListener)

namespace
{
Vector3f NormalisedOrZero(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-5f ? Vector3f(v.x / length, v.y / length, v.z / length) : Vector3f(0, 0, 0);
}
} // namespace

AudioListener::AudioListener(MemoryLabel label) : AudioBehaviour(label), m_ListenerNode(this) {}
AudioListener::~AudioListener() {}

void AudioListener::AddToManager()
{
    m_LastPosition = GetTransformPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(this);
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
