#pragma once
// Managers stored in each scene and replaced when a scene loads.
#include "Runtime/Core/BaseClasses/GameManager.h"

class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_CLASS(LevelGameManager, GameManager)
public:
    explicit LevelGameManager(MemoryLabel label) : GameManager(label) {}

    // No fields of its own.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // The class name.
    const char* GetName() const override;
    bool IsCollectedWithScene() const override;
};
