#pragma once
// A flat image or text drawn in screen space by the GUI layer of a camera, placed by its
// transform in viewport units. While enabled it is in the element registry.
#include "Runtime/Core/GameObjects/Behaviour.h"

struct Rectf;
struct Vector2f;

class GUIElement : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(GUIElement, Behaviour)
public:
    explicit GUIElement(MemoryLabel label);

    // Queue an addition to / removal from the element registry; applied at the next draw.
    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the element for a camera with that pixel rectangle.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // In pixels of that camera, y upwards.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // Left and bottom edges inclusive, right and top exclusive.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};
