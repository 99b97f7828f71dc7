#pragma once
// A part of a game object. Its one field is the owning game object.
#include "Runtime/Core/BaseClasses/EditorExtension.h"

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

    void AfterLoad(int mode) override;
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

private:
    GameObject* m_GameObject;
};
} // namespace Orvex
