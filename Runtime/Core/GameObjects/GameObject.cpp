#include "Runtime/Core/GameObjects/GameObject.h"
#include <cstdio>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/MainThreadEdit.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/GameObjects/ActivationQueues.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/ComponentRequirements.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"

namespace Orvex
{
namespace
{
ActiveGameObjectNode gActiveLists[2];
bool gActiveListsCreated = false;

void CreateActiveGameObjectLists()
{
    for (ActiveGameObjectNode& head : gActiveLists)
    {
        head.previous = &head;
        head.next = &head;
        head.owner = nullptr;
    }
    gActiveListsCreated = true;
}

void DestroyActiveGameObjectLists()
{
    for (ActiveGameObjectNode& head : gActiveLists)
    {
        // Game objects still linked keep no pointer into a list that is gone.
        ActiveGameObjectNode* node = head.next;
        while (node != nullptr && node != &head)
        {
            ActiveGameObjectNode* next = node->next;
            node->previous = nullptr;
            node->next = nullptr;
            node = next;
        }
        head.previous = nullptr;
        head.next = nullptr;
    }
    gActiveListsCreated = false;
}

bool IsTransformClass(int classID)
{
    return classID == ClassID(Transform) || classID == ClassID(RectTransform);
}

// Stored class IDs come from files: out-of-range ones must never index the class tables.
bool IsClassIDInTable(int classID)
{
    return classID >= 0 && classID < kClassCount;
}
} // namespace

IMPLEMENT_CLASS_WITH_CALLBACKS(GameObject, &CreateActiveGameObjectLists, nullptr, &DestroyActiveGameObjectLists)

ActiveGameObjectNode* GetActiveGameObjectList(int index)
{
    if (!gActiveListsCreated || index < 0 || index > 1)
        return nullptr;
    return &gActiveLists[index];
}

GameObject::GameObject(MemoryLabel label)
    : EditorExtension(label), m_Components(label), m_Layer(0), m_Tag(0), m_IsActive(0),
      m_IsActiveCached(kActivityNotComputed), m_IsDestroying(0), m_IsActivating(0), m_SupportedMessages(0)
{
    m_ActiveGONode.owner = this;
}

GameObject::~GameObject()
{
    if (m_ActiveGONode.IsLinked() && CheckMainThreadEditInDestructor("The active game object list", this))
        UnlinkActiveGONode();
    m_Name.release();
    m_Components.clear();
}

void GameObject::CleanupBeforeDelete()
{
    UnlinkActiveGONode();
    EditorExtension::CleanupBeforeDelete();
}

void GameObject::AfterLoad(AfterLoadMode mode)
{
    EditorExtension::AfterLoad(mode);
    UpdateMessageMask();
    UpdateActiveGONode();
}

void GameObject::Reset()
{
    EditorExtension::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    m_Name.assignText(name != nullptr ? name : "", GetMemoryLabel());
}

void GameObject::SetHideFlags(int flags)
{
    EditorExtension::SetHideFlags(flags);
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.component != nullptr)
            pair.component->SetHideFlags(flags);
    }
}

Component* GameObject::GetComponentByExactClassID(int classID) const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.classID == classID)
            return pair.component;
    }
    return nullptr;
}

Component* GameObject::GetComponentByClassID(int classID) const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (IsDerivedFromClassID(pair.classID, classID))
            return pair.component;
    }
    return nullptr;
}

Transform* GameObject::GetTransformPtr() const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (IsTransformClass(pair.classID))
            return static_cast<Transform*>(pair.component);
    }
    return nullptr;
}

int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentPair& pair : m_Components)
        count += IsDerivedFromClassID(pair.classID, classID) ? 1 : 0;
    return count;
}

Component* GameObject::FindConflictingComponent(int classID) const
{
    const dynamic_array<int>& conflicts = FindConflictingComponentsForClass(classID);
    if (conflicts.empty())
        return nullptr;
    for (const ComponentPair& pair : m_Components)
    {
        for (int conflict : conflicts)
        {
            if (IsDerivedFromClassID(pair.classID, conflict))
                return pair.component;
        }
    }
    return nullptr;
}

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (m_Components[i].component == component)
            return static_cast<int>(i);
    }
    return -1;
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const MessageHandlers* handlers = GetMessageHandlers();
    if (handlers == nullptr)
        return false;
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.component != nullptr && handlers->HasBit(pair.classID, message.messageID) &&
            handlers->WillHandle(pair.component, pair.classID, message.messageID))
            return true;
    }
    return false;
}

void GameObject::AttachComponent(Component& component)
{
    m_Components.push_back(ComponentPair{component.GetClassID(), &component});
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    component.AfterLoad(IsActiveInHierarchy() ? AfterLoadMode::Activated : AfterLoadMode::Default);
    MessageData data;
    data.SetPointer(ClassID(Component), &component);
    SendMessageToComponents(kDidAddComponent, data);
    UpdateMessageMask();
}

void GameObject::AddComponentWithoutNotification(Component& component)
{
    m_Components.push_back(ComponentPair{component.GetClassID(), &component});
    component.SetGameObjectInternal(this);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || size_t(index) >= m_Components.size())
        return;
    Component* component = m_Components[size_t(index)].component;
    m_Components.erase(m_Components.begin() + index);
    if (component == nullptr)
        return;
    component->SetGameObjectInternal(nullptr);
    MessageData data;
    data.SetPointer(ClassID(Component), component);
    SendMessageToComponents(kDidRemoveComponent, data);
    UpdateMessageMask();
}

void GameObject::SwapComponents(int a, int b)
{
    const ComponentPair entry = m_Components[size_t(a)];
    m_Components[size_t(a)] = m_Components[size_t(b)];
    m_Components[size_t(b)] = entry;
}

void GameObject::SetLayer(uint32_t layer)
{
    if (layer >= 32)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = layer;
    MessageData data;
    SendMessageToComponents(kLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    UpdateActiveGONode();
    MessageData data;
    SendMessageToComponents(kLayersChanged, data);
}

bool GameObject::IsActiveInHierarchy()
{
    if (m_IsActiveCached != kActivityNotComputed)
        return m_IsActiveCached != 0;
    // An object of a stored file is never active in the hierarchy.
    const bool result = m_IsActive != 0 && !IsPersistent();
    m_IsActiveCached = result ? 1 : 0;
    Transform* transform = GetTransformPtr();
    if (transform != nullptr && transform->GetParent() != nullptr &&
        transform->GetParent()->GetGameObjectPtr() != nullptr)
    {
        if (!result)
            return false;
        const bool parentActive = transform->GetParent()->GetGameObjectPtr()->IsActiveInHierarchy();
        m_IsActiveCached = parentActive ? 1 : 0;
        return parentActive;
    }
    return result;
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    m_IsActive = 1;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (IsActiveInHierarchy())
    {
        m_IsActive = 0;
        ActivateAwakeRecursively(operation);
    }
    else
    {
        m_IsActive = 0;
    }
}

void GameObject::ReevaluateActivation()
{
    if (m_IsActiveCached != kActivityNotComputed)
        ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::WillDestroyGameObject()
{
    m_IsDestroying = 1;
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (m_Components[i].component != nullptr)
            m_Components[i].component->WillDestroyComponent();
    }
}

void GameObject::CopyLayerTagActiveName(GameObject& target) const
{
    target.m_Layer = m_Layer;
    target.m_Tag = m_Tag;
    target.m_IsActive = m_IsActive;
    target.m_Name.assign(m_Name);
    target.m_IsActiveCached = kActivityNotComputed;
}

void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    ActivationQueues queues(kMemTempAlloc);
    ActivateAwakeRecursivelyInternal(*this, operation, queues);
    queues.AwakeAll(AfterLoadMode::Activated, false);
}

void GameObject::ActivateAwakeRecursivelyInternal(GameObject& gameObject, DeactivateOperation operation,
                                                  ActivationQueues& queues)
{
    if (gameObject.m_IsActivating)
    {
        DebugLogMessage("GameObject is already being activated or deactivated.", 0, __FILE__, __LINE__,
                        kLogModeError, nullptr, gameObject.GetInstanceID());
        return;
    }
    gameObject.m_IsActivating = 1;

    bool changed;
    bool nowActive;
    if (gameObject.m_IsActiveCached == kActivityNotComputed)
    {
        nowActive = gameObject.IsActiveInHierarchy();
        changed = true;
    }
    else
    {
        const uint8_t old = gameObject.m_IsActiveCached;
        gameObject.m_IsActiveCached = kActivityNotComputed;
        nowActive = gameObject.IsActiveInHierarchy();
        changed = (nowActive ? 1 : 0) != old;
    }

    if (Transform* transform = gameObject.GetTransformPtr())
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChildPtr(i);
            if (child != nullptr && child->GetGameObjectPtr() != nullptr)
                ActivateAwakeRecursivelyInternal(*child->GetGameObjectPtr(), operation, queues);
        }
    }

    if (changed)
    {
        for (size_t i = 0; i < gameObject.m_Components.size(); ++i)
        {
            Component* component = gameObject.m_Components[i].component;
            if (component == nullptr)
                continue;
            if (nowActive)
            {
                component->SetGameObjectInternal(&gameObject);
                queues.Add(*component);
            }
            else
            {
                component->Deactivate(operation);
            }
        }
        if (nowActive)
            gameObject.UpdateActiveGONode();
        else
            gameObject.UnlinkActiveGONode();
    }
    gameObject.m_IsActivating = 0;
}

void GameObject::UnlinkActiveGONode()
{
    if (!m_ActiveGONode.IsLinked())
        return;
    m_ActiveGONode.previous->next = m_ActiveGONode.next;
    m_ActiveGONode.next->previous = m_ActiveGONode.previous;
    m_ActiveGONode.previous = nullptr;
    m_ActiveGONode.next = nullptr;
}

void GameObject::UpdateActiveGONode()
{
    UnlinkActiveGONode();
    if (!IsActiveInHierarchy())
        return;
    ActiveGameObjectNode* head = GetActiveGameObjectList(m_Tag != 0 ? kTaggedActiveList : kUntaggedActiveList);
    if (head == nullptr)
        return;
    m_ActiveGONode.previous = head->previous;
    m_ActiveGONode.next = head;
    head->previous->next = &m_ActiveGONode;
    head->previous = &m_ActiveGONode;
}

void GameObject::UpdateMessageMask()
{
    const uint32_t old = m_SupportedMessages;
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (m_Components[i].component != nullptr)
            m_SupportedMessages |= m_Components[i].component->GetMessageMask();
    }
    if (m_SupportedMessages == old)
        return;
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (m_Components[i].component != nullptr)
            m_Components[i].component->SupportedMessagesDidChange(m_SupportedMessages);
    }
}

void GameObject::SendMessageToComponents(const MessageIdentifier& message, MessageData& data)
{
    const MessageHandlers* handlers = GetMessageHandlers();
    if (handlers == nullptr)
        return;
    const int messageID = message.messageID;
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        const int classID = m_Components[i].classID;
        if (handlers->HasBit(classID, messageID))
            handlers->Invoke(m_Components[i].component, classID, messageID, &data);
    }
}

void SendMessageToObject(Object& target, const MessageIdentifier& message, MessageData& data)
{
    const MessageHandlers* handlers = GetMessageHandlers();
    if (handlers == nullptr)
        return;
    const int classID = target.GetClassID();
    if (handlers->HasBit(classID, message.messageID))
        handlers->Invoke(&target, classID, message.messageID, &data);
}

void GameObject::RemoveBrokenEntries()
{
    char buffer[1024];
    // Stored class IDs outside the class table are dropped before anything tests them.
    for (size_t i = 0; i < m_Components.size();)
    {
        const int classID = m_Components[i].classID;
        if (IsClassIDInTable(classID))
        {
            ++i;
            continue;
        }
        std::snprintf(buffer, sizeof(buffer),
                      "Component entry of game object '%s' has the invalid class ID %d. Removing it!", GetName(),
                      classID);
        ErrorStringObject(buffer, this);
        m_Components.erase(m_Components.begin() + i);
    }

    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        const Component* component = m_Components[i].component;
        const InstanceID id = component != nullptr ? component->GetInstanceID() : 0;
        for (size_t j = i + 1; j < m_Components.size();)
        {
            const Component* other = m_Components[j].component;
            if ((other != nullptr ? other->GetInstanceID() : 0) == id)
            {
                std::snprintf(buffer, sizeof(buffer),
                              "Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                              GetClassName(), GetName(), Object::ClassIDToString(m_Components[j].classID));
                ErrorStringObject(buffer, this);
                m_Components.erase(m_Components.begin() + j);
            }
            else
            {
                ++j;
            }
        }
    }

    for (size_t i = 0; i < m_Components.size();)
    {
        const Component* component = m_Components[i].component;
        const InstanceID id = component != nullptr ? component->GetInstanceID() : 0;
        if (Object::IsInstanceIDAvailable(id))
        {
            ++i;
            continue;
        }
        const int classID = m_Components[i].classID;
        m_Components.erase(m_Components.begin() + i);
        if (classID == 17)
        {
            if (PersistentManagerInterface* manager = GetPersistentManagerInterface())
                manager->DetachObjectFromFile(id, false);
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
            continue;
        }
        std::snprintf(buffer, sizeof(buffer), "Component %s could not be loaded when loading game object. Cleaning up!",
                      Object::ClassIDToString(classID));
        ErrorStringObject(buffer, this);
    }
}

void GameObject::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    RemoveBrokenEntries();

    for (ComponentPair& pair : m_Components)
    {
        if (pair.component != nullptr && pair.component->GetClassID() != pair.classID)
            pair.classID = pair.component->GetClassID();
    }

    char buffer[1024];
    for (size_t i = 0; i < m_Components.size();)
    {
        Component* component = m_Components[i].component;
        if (component != nullptr && component->GetGameObjectPtr() == this)
        {
            ++i;
            continue;
        }
        if (component != nullptr && component->GetGameObjectPtr() == nullptr)
        {
            component->SetGameObjectInternal(this);
            std::snprintf(buffer, sizeof(buffer), "Component (%s) has a broken GameObject reference. Fixing!",
                          component->GetClassName());
            ErrorStringObject(buffer, this);
            ++i;
            continue;
        }
        const int classID = m_Components[i].classID;
        if (component != nullptr)
            component->SetHideFlags(61);
        m_Components.erase(m_Components.begin() + i);
        std::snprintf(buffer, sizeof(buffer), "Failed to load component (%s)! Removing it!",
                      Object::ClassIDToString(classID));
        ErrorStringObject(buffer, this);
    }

    int transformCount = 0;
    for (const ComponentPair& pair : m_Components)
        transformCount += IsTransformClass(pair.classID) ? 1 : 0;
    EnsureSingleTransform(false, false);
    if (transformCount > 1)
    {
        if (IsPersistent())
            ErrorStringObject("Prefab has multiple Transform components! Removing them automatically would not be safe.",
                              this);
        else
            ErrorStringObject("GameObject has multiple Transform components! Merged into single one.", this);
    }
}

bool GameObject::EnsureSingleTransform(bool laterWins, bool alsoPersistent)
{
    int kept = -1;
    int found = 0;
    bool merged = false;
    for (size_t i = 0; i < m_Components.size();)
    {
        if (!IsTransformClass(m_Components[i].classID) || m_Components[i].component == nullptr)
        {
            ++i;
            continue;
        }
        ++found;
        if (kept < 0)
        {
            kept = static_cast<int>(i);
            ++i;
            continue;
        }
        if (!alsoPersistent && IsPersistent())
            return false;
        Transform* keptTransform = static_cast<Transform*>(m_Components[size_t(kept)].component);
        Transform* other = static_cast<Transform*>(m_Components[i].component);
        if (m_Components[i].classID == m_Components[size_t(kept)].classID || merged)
        {
            keptTransform->MergeFrom(*other, false);
            m_Components.erase(m_Components.begin() + i);
            other->SetGameObjectInternal(nullptr);
            DestroySingleObject(other);
        }
        else if (m_Components[size_t(kept)].classID == ClassID(RectTransform) && !laterWins)
        {
            keptTransform->MergeFrom(*other, true);
            m_Components.erase(m_Components.begin() + i);
            other->SetGameObjectInternal(nullptr);
            DestroySingleObject(other);
        }
        else
        {
            other->MergeFrom(*keptTransform, true);
            m_Components.erase(m_Components.begin() + kept);
            keptTransform->SetGameObjectInternal(nullptr);
            DestroySingleObject(keptTransform);
            kept = static_cast<int>(i) - 1;
            i = size_t(kept) + 1;
        }
        merged = true;
    }

    if (kept < 0)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!", this);
        AddComponentWithRequirements(*this, ClassID(Transform), nullptr, nullptr);
        for (size_t i = 0; i < m_Components.size(); ++i)
        {
            if (IsTransformClass(m_Components[i].classID))
                kept = static_cast<int>(i);
        }
    }
    if (kept > 0)
        SwapComponents(0, kept);
    return found == 1;
}
} // namespace Orvex

namespace Orvex
{
void GameObject::ApplyStoredComponents(const StoredComponentList& stored, uint32_t transferFlags)
{
    dynamic_array<ComponentPair> components(m_Components.get_label());
    if (!components.resize_uninitialized(stored.size()))
        return;
    for (size_t i = 0; i < stored.size(); ++i)
    {
        const InstanceID instanceID = stored[i].second.GetInstanceID();
        ComponentPair& pair = components[i];
        pair.classID = stored[i].first;
        const bool unchanged = i < m_Components.size() && m_Components[i].component != nullptr &&
                               m_Components[i].component->GetInstanceID() == instanceID;
        pair.component = unchanged ? m_Components[i].component : ResolvePPtrAs<Component>(instanceID, transferFlags);
    }
    m_Components.swap(components);
}
} // namespace Orvex
