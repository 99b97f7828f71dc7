#pragma once
// A scene object: an ordered list of components (entry 0 the transform once the list is
// consistent), layer, tag, name and the active state with its cached hierarchy activity.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Component.h"

class Transform;
class ActivationQueues;

namespace Orvex
{
struct ComponentPair
{
    // A copy of the component's class ID, so searches need not touch the component.
    int32_t classID;
    Component* component;
};

class GameObject;

// A node of one of the two lists of game objects active in the hierarchy.
struct ActiveGameObjectNode
{
    ActiveGameObjectNode* previous = nullptr;
    ActiveGameObjectNode* next = nullptr;
    GameObject* owner = nullptr;
    bool IsLinked() const { return next != nullptr; }
};

class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension)
public:
    enum
    {
        kTaggedActiveList = 0,
        kUntaggedActiveList = 1,
        kActivityNotComputed = 255,
    };

    explicit GameObject(MemoryLabel label);
    ~GameObject() override;

    // Leaves the active list here, on the main thread: a batched delete runs the destructor
    // on its worker.
    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;

    // Queries; none changes the list.
    int GetComponentCount() const { return static_cast<int>(m_Components.size()); }
    Component& GetComponentAtIndex(int index) const { return *m_Components[size_t(index)].component; }
    Component* GetComponentPtrAtIndex(int index) const { return m_Components[size_t(index)].component; }
    int GetComponentClassIDAtIndex(int index) const { return m_Components[size_t(index)].classID; }
    const dynamic_array<ComponentPair>& GetComponentContainer() const { return m_Components; }
    // For the read pass, which fills the list as stored; CheckConsistency repairs it.
    dynamic_array<ComponentPair>& GetComponentContainerInternal() { return m_Components; }
    Component* GetComponentByExactClassID(int classID) const;
    Component* GetComponentByClassID(int classID) const;
    Transform* GetTransformPtr() const;
    int CountDerivedComponents(int classID) const;
    Component* FindConflictingComponent(int classID) const;
    int GetComponentIndex(const Component* component) const;
    bool WillHandleMessage(const MessageIdentifier& message);

    // Changes.
    void AttachComponent(Component& component);
    void AddComponentWithoutNotification(Component& component);
    void RemoveComponentAtIndex(int index);
    // Swaps the entries at the two indices.
    void SwapComponents(int a, int b);

    uint32_t GetLayer() const { return m_Layer; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);

    bool IsSelfActive() const { return m_IsActive != 0; }
    bool IsActiveInHierarchy();
    bool IsActivating() const { return m_IsActivating != 0; }
    bool IsDestroying() const { return m_IsDestroying != 0; }
    void SetActive(bool active);
    void Activate();
    void Deactivate(DeactivateOperation operation);
    void ReevaluateActivation();
    void WillDestroyGameObject();
    void CopyLayerTagActiveName(GameObject& target) const;

    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateMessageMask();
    void UpdateActiveGONode();
    const ActiveGameObjectNode& GetActiveGONode() const { return m_ActiveGONode; }

    void SendMessageToComponents(const MessageIdentifier& message, MessageData& data);

    // Keeps exactly one Transform or RectTransform, at index 0; true when exactly one was
    // found. laterWins: a later transform of another class replaces the kept one;
    // alsoPersistent: merge on persistent game objects too.
    bool EnsureSingleTransform(bool laterWins, bool alsoPersistent);

    void ActivateAwakeRecursively(DeactivateOperation operation);

    // Version 4: "m_Component" (left out under transfer flag 0x4000), "m_Layer", "m_Name",
    // "m_Tag", "m_IsActive".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    typedef std::vector<std::pair<int32_t, PPtr<Component>>> StoredComponentList;
    template <class TransferFunction> void TransferComponents(TransferFunction& transfer);
    // The list as read or remapped; entries whose instance ID is unchanged keep their pointer.
    void ApplyStoredComponents(const StoredComponentList& stored, uint32_t transferFlags);

    static void ActivateAwakeRecursivelyInternal(GameObject& gameObject, DeactivateOperation operation,
                                                 ActivationQueues& queues);
    void UnlinkActiveGONode();
    void RemoveBrokenEntries();

    dynamic_array<ComponentPair> m_Components;
    uint32_t m_Layer;
    uint16_t m_Tag;
    uint8_t m_IsActive;
    uint8_t m_IsActiveCached;
    uint8_t m_IsDestroying;
    uint8_t m_IsActivating;
    uint32_t m_SupportedMessages;
    ConstantString m_Name;
    ActiveGameObjectNode m_ActiveGONode;
};

template <class TransferFunction> void GameObject::TransferComponents(TransferFunction& transfer)
{
    StoredComponentList stored;
    stored.reserve(m_Components.size());
    for (const ComponentPair& pair : m_Components)
        stored.emplace_back(pair.classID, PPtr<Component>(pair.component));
    transfer.Transfer(stored, "m_Component", Component::kOwnershipLinkMetaFlags);
    if (transfer.IsReadingPPtr())
        ApplyStoredComponents(stored, transfer.GetFlags());
}

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!transfer.IsCloningObject())
        TransferComponents(transfer);
    transfer.Transfer(m_Layer, "m_Layer");

    std::string name(m_Name.c_str() != nullptr ? m_Name.c_str() : "");
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        SetName(name.c_str());

    transfer.Transfer(m_Tag, "m_Tag");
    bool isActive = m_IsActive != 0;
    transfer.Transfer(isActive, "m_IsActive");
    if (transfer.IsReading())
        m_IsActive = isActive ? 1 : 0;
    // Only the layout-tolerant read knows a stored version; old stored game objects were
    // active.
    if (transfer.IsOldVersionAtMost(3) && IsPersistent())
        m_IsActive = 1;
}

// The head of one of the two active lists (kTaggedActiveList, kUntaggedActiveList); null
// outside GameObject's class initialisation and cleanup.
ActiveGameObjectNode* GetActiveGameObjectList(int index);

// Delivers to one object when its class has the message's bit.
void SendMessageToObject(Object& target, const MessageIdentifier& message, MessageData& data);
} // namespace Orvex
