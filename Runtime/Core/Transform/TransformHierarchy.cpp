// The parent and children of a transform: re-parenting with its messages, messages sent
// down the subtree, and taking over another transform's children.
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/RectTransform.h"

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (root->m_Father != nullptr)
        root = root->m_Father;
    return *root;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
    {
        if (t == &other)
            return true;
    }
    return false;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* t = m_Father; t != nullptr; t = t->m_Father)
        ++depth;
    return depth;
}

void Transform::SendBeforeTransformParentChanged()
{
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessageToComponents(kBeforeTransformParentChanged, data);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendBeforeTransformParentChanged();
}

void Transform::BroadcastMessage(const MessageIdentifier& message, MessageData& data)
{
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->BroadcastMessage(message, data);
}

void Transform::SetParentLink(Transform* newParent)
{
    if (m_Father != nullptr)
    {
        dynamic_array<Transform*>& siblings = m_Father->m_Children;
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i] == this)
            {
                siblings.erase(siblings.begin() + i);
                break;
            }
        }
    }
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    m_Father = newParent;
}

bool Transform::SetParent(Transform* newParent, int options)
{
    if (newParent == m_Father)
        return true;

    Orvex::GameObject* gameObject = GetGameObjectPtr();
    Orvex::GameObject* newParentObject = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    Orvex::GameObject* oldParentObject = m_Father != nullptr ? m_Father->GetGameObjectPtr() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentObject != nullptr && newParentObject->IsDestroying()))
        return false;
    if ((oldParentObject != nullptr && oldParentObject->IsActivating()) ||
        (newParentObject != nullptr && newParentObject->IsActivating()))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                          this);
        return false;
    }
    for (const Transform* t = newParent; t != nullptr; t = t->m_Father)
    {
        if (t == this)
            return false;
    }

    const bool notify = (options & kDisableTransformMessage) == 0;
    const bool keepWorldPose = (options & kWorldPositionStays) != 0;
    if (notify)
        SendBeforeTransformParentChanged();

    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldRotationAndScale;
    if (keepWorldPose)
    {
        worldPosition = GetPosition();
        worldRotation = GetRotation();
        worldRotationAndScale = GetWorldRotationAndScale();
    }

    RectTransform* rectTransform = AsRectTransform(this);
    Vector3f rectWorldPosition;
    Rectf rect;
    if (rectTransform != nullptr)
        rectTransform->GetWorldState(rectWorldPosition, rect);

    Transform* formerParent = m_Father;
    SetParentLink(newParent);

    if (notify)
    {
        if (keepWorldPose)
        {
            SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
            SetWorldRotationAndScale(worldRotationAndScale);
            if (rectTransform != nullptr)
                rectTransform->RestoreWorldState(rectWorldPosition, rect);
            SendTransformChanged(kTransformChangeParent);
        }
        else
        {
            SendTransformChanged(kTransformChangeTRS | kTransformChangeParent);
        }
        MessageData data;
        if (formerParent != nullptr && formerParent->GetGameObjectPtr() != nullptr)
            formerParent->GetGameObjectPtr()->SendMessageToComponents(kTransformChildrenChanged, data);
        if (newParent != nullptr && newParent->GetGameObjectPtr() != nullptr)
            newParent->GetGameObjectPtr()->SendMessageToComponents(kTransformChildrenChanged, data);
    }
    InvalidateCachedTransforms();
    return true;
}

void Transform::RemoveFromParent(bool notify)
{
    if (m_Father == nullptr)
        return;
    const bool send = notify && GetGameObjectPtr() != nullptr;
    if (send)
        SendBeforeTransformParentChanged();
    dynamic_array<Transform*>& siblings = m_Father->m_Children;
    if (!siblings.empty() && siblings.back() == this)
    {
        siblings.pop_back();
    }
    else
    {
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i] == this)
            {
                siblings.erase(siblings.begin() + i);
                break;
            }
        }
    }
    if (send)
    {
        SendTransformChanged(kTransformChangeParent);
        if (Orvex::GameObject* parentObject = m_Father->GetGameObjectPtr())
        {
            MessageData data;
            parentObject->SendMessageToComponents(kTransformChildrenChanged, data);
        }
    }
}

void Transform::MergeFrom(Transform& other, bool takeLocalTRS)
{
    if (&other == this)
        return;
    Transform* otherParent = other.m_Father;
    other.SetParentLink(nullptr);
    if (otherParent != nullptr && otherParent != this && m_Father == nullptr)
        SetParentLink(otherParent);
    for (size_t i = 0; i < other.m_Children.size(); ++i)
    {
        Transform* child = other.m_Children[i];
        if (child == nullptr || child == this)
            continue;
        bool present = false;
        for (Transform* mine : m_Children)
            present = present || mine == child;
        if (!present)
            m_Children.push_back(child);
        child->m_Father = this;
    }
    other.m_Children.clear();
    if (takeLocalTRS)
    {
        CopyLocalTRS(other);
        SendTransformChanged(kTransformChangeTRS);
    }
    InvalidateCachedTransforms();
}
