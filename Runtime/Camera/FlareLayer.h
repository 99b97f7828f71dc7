#pragma once
// Makes its game object's camera keep a visibility per lens flare and draw the flares after
// its scene. Enabling it starts every flare faded out.
#include "Runtime/Core/GameObjects/Behaviour.h"

class Camera;

class FlareLayer : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(FlareLayer, Behaviour)
public:
    explicit FlareLayer(MemoryLabel label);

    void AddToManager() override;
    void RemoveFromManager() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // The lights' flare hooks go with the class.
    static void InitializeClass();
    static void CleanupClass();
};

// The camera's game object carries an enabled flare layer.
bool HasEnabledFlareLayer(const Camera& camera);
