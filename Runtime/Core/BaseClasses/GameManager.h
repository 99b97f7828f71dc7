#pragma once
// The base of engine-wide managers; each lives in one slot of the manager table.
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"

class GameManager : public Object
{
    REGISTER_DERIVED_CLASS(GameManager, Object)
public:
    explicit GameManager(MemoryLabel label) : Object(label) {}

    // No fields of its own.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // Clears every manager-table slot that points to this manager.
    void CleanupBeforeDelete() override;

    // Two hooks without behaviour of their own.
    virtual void ManagerHook1();
    virtual void ManagerHook2();
    // Whether the manager goes with its scene when level managers are collected.
    virtual bool IsCollectedWithScene() const;
};
