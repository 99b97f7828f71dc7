#pragma once
// A component that can be switched on and off. While enabled on a game object that is
// active in the hierarchy it sits in the update lists its concrete class chooses.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/GameObjects/Component.h"

namespace Orvex
{
class Behaviour : public Component
{
    REGISTER_DERIVED_CLASS(Behaviour, Component)
public:
    explicit Behaviour(MemoryLabel label);

    void AfterLoad(AfterLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Added after Component's operations, in this order.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void SetEnabled(bool enabled);
    // Each concrete behaviour links and unlinks its own list nodes.
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAdded != 0; }

    void UpdateEnabledState(bool activeInHierarchy);

    static constexpr uint32_t kEnabledMetaFlags = 0x101;
    // "m_Enabled" after the component's part, then aligned.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    bool IsGameObjectActive() const;

    uint8_t m_Enabled;
    uint8_t m_IsAdded;
};

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
    transfer.Align();
    // The flag is 0 or 1 whatever byte was stored.
    if (transfer.IsReading())
        m_Enabled = m_Enabled != 0 ? 1 : 0;
}
} // namespace Orvex
