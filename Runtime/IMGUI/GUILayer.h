#pragma once
// The component that makes its game object's camera draw the GUI elements, lowest local z
// first, and answer which element lies under a screen point.
#include "Runtime/Core/GameObjects/Behaviour.h"

class GUIElement;
struct Vector3f;

class GUILayer : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Behaviour)
public:
    explicit GUILayer(MemoryLabel label);

    // A layer registers nowhere.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Draws every registered element on a layer in the camera's culling mask.
    void RenderGUILayer();
    // The element under the screen position (layer 2 is never hit), or null.
    GUIElement* HitTest(const Vector3f& screenPosition);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // Make the element registry and install the module interface; undo both.
    static void InitializeClass();
    static void CleanupClass();
};
