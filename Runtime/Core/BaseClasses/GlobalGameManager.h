#pragma once
// Managers stored in the main data file; they live for the whole run.
#include "Runtime/Core/BaseClasses/GameManager.h"

class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_CLASS(GlobalGameManager, GameManager)
public:
    explicit GlobalGameManager(MemoryLabel label) : GameManager(label) {}

    // No fields of its own.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // The class name.
    const char* GetName() const override;
};
