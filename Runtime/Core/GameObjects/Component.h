#pragma once
// A part of a game object. Its one field is the owning game object.
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/BaseClasses/PPtr.h"

struct MessageIdentifier;
struct MessageData;

namespace Orvex
{
class GameObject;

// How a component is being deactivated.
enum DeactivateOperation
{
    kNormalDeactivate = 0,
    kWillDestroySingleComponentDeactivate = 1,
    kWillDestroyGameObjectDeactivate = 2,
};

class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension)
public:
    explicit Component(MemoryLabel label);

    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Added after Object's operations, in this order.
    virtual uint32_t GetMessageMask();
    virtual void SupportedMessagesDidChange(uint32_t newMask);
    virtual void WillDestroyComponent();
    virtual void Deactivate(DeactivateOperation operation);

    GameObject* GetGameObjectPtr() const { return m_GameObject; }
    GameObject& GetGameObject() const { return *m_GameObject; }
    // Set by the game object that lists the component.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

    // To this component's game object; nothing without one.
    void SendMessage(const MessageIdentifier& message, MessageData& data);

    // Meta flags of the ownership links between a game object and its components.
    static constexpr uint32_t kOwnershipLinkMetaFlags = 0x10041;

    // "m_GameObject"; left out by the in-memory copies (transfer flag 0x4000), which keep
    // the structure they built.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    GameObject* m_GameObject;
};

template <class TransferFunction> void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (!transfer.IsCloningObject())
        TransferObjectPointer(m_GameObject, "m_GameObject", kOwnershipLinkMetaFlags, transfer);
}
} // namespace Orvex
