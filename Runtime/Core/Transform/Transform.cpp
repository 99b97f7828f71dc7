#include "Runtime/Core/Transform/Transform.h"
#include <cmath>
#include <cstring>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/TransformMath.h"

IMPLEMENT_CLASS(Transform)

namespace
{
constexpr float kScaleKindEpsilon = 1e-4f;

bool IsNonFinite(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) == 0x7F800000u;
}
} // namespace

Transform::Transform(MemoryLabel label)
    : Component(label), m_CachedTransformType(0), m_HasCachedTransformMatrix(false), m_HasChanged(true),
      m_PendingChangeMask(kTransformChangeTRS), m_InternalTransformType(NoScale), m_WantsChangeMessage(false),
      m_Children(label), m_Father(nullptr)
{
}

Transform::~Transform() {}

void Transform::AfterLoad(AfterLoadMode mode)
{
    Component::AfterLoad(mode);
    if (mode != AfterLoadMode::Default)
        return;
    InvalidateCachedTransforms();
    UpdateScaleKind();
    SendTransformChanged(kTransformChangeTRS | kTransformChangeInternal);
}

void Transform::Reset()
{
    Component::Reset();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateScaleKind();
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(kTransformChangeTRS);
}

uint32_t Transform::GetMessageMask()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kTransformChanged) ? 8u : 0u;
}

void Transform::SupportedMessagesDidChange(uint32_t newMask)
{
    m_WantsChangeMessage = (newMask & 8u) != 0;
}

void Transform::CheckConsistency()
{
    Component::CheckConsistency();

    float* values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                       &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                       &m_LocalScale.y,    &m_LocalScale.z};
    for (float* value : values)
    {
        if (IsNonFinite(*value))
            *value = 0.0f;
    }
    m_LocalRotation = NormalizeRotationSafe(m_LocalRotation);

    if (m_Father != nullptr)
    {
        bool listed = false;
        for (Transform* child : m_Father->m_Children)
            listed = listed || child == this;
        if (!listed)
            m_Father->m_Children.push_back(this);
    }

    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", this);
            continue;
        }
        if (child->m_Father != this)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child has another parent", child);
            continue;
        }
        bool removedDuplicate = false;
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j] == child)
            {
                m_Children.erase(m_Children.begin() + j);
                removedDuplicate = true;
            }
            else
            {
                ++j;
            }
        }
        if (removedDuplicate)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child);
        ++i;
    }
}

void Transform::SendPendingTransformChanged()
{
    if (m_PendingChangeMask != 0)
    {
        SendTransformChanged(0);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendPendingTransformChanged();
}

bool Transform::SendPendingChangeIfSilent()
{
    if (m_PendingChangeMask == 0)
        return true;
    if (m_WantsChangeMessage || !m_Children.empty() ||
        (m_PendingChangeMask & (kTransformChangeParent | kTransformChangeParentLike)) != 0)
        return false;
    // What SendTransformChanged leaves when it has no one to tell.
    m_PendingChangeMask = 0;
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;
    return true;
}

void Transform::UpdateScaleKind()
{
    const Vector3f& s = m_LocalScale;
    if (std::fabs(s.x - s.y) > kScaleKindEpsilon || std::fabs(s.y - s.z) > kScaleKindEpsilon)
    {
        m_InternalTransformType = NonUniformScale;
        if (s.x * s.y * s.z < 0.0f)
            m_InternalTransformType |= OddNegativeScale;
    }
    else if (std::fabs(s.x - 1.0f) <= kScaleKindEpsilon)
    {
        m_InternalTransformType = NoScale;
    }
    else
    {
        m_InternalTransformType = s.x >= 0.0f ? UniformScale : (NonUniformScale | OddNegativeScale);
    }
}

void Transform::SendTransformChanged(int mask)
{
    mask |= m_PendingChangeMask;
    m_PendingChangeMask = 0;
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;

    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (m_WantsChangeMessage && gameObject != nullptr)
    {
        MessageData data;
        data.SetInt(mask);
        gameObject->SendMessageToComponents(kTransformChanged, data);
    }
    if ((mask & (kTransformChangeParent | kTransformChangeParentLike)) != 0 && gameObject != nullptr)
    {
        gameObject->ReevaluateActivation();
        MessageData data;
        gameObject->SendMessageToComponents(kTransformParentChanged, data);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendTransformChanged(mask | kTransformChangePosition);
}

void Transform::InvalidateCachedTransforms()
{
    m_HasCachedTransformMatrix = false;
    m_HasChanged = true;
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->InvalidateCachedTransforms();
}
