#pragma once
// The text module's services to the immediate-mode GUI, the scripting natives and engine
// clean-up. Reached through the module interface registry (ModuleInterfaces.h); its
// operations are the ones the providing module offers.
class Object;
struct Rectf;
struct Vector2f;

namespace TextRendering
{
class ITextRendering
{
public:
    virtual ~ITextRendering() = 0;

    // The legacy GUI components, found by the module among the objects it owns. Each answers
    // false when the object is not one of its components of that kind.
    // Copies the rectangle into the GUI texture's pixel inset; nothing else is updated then.
    virtual bool SetGUITexturePixelInset(Object& guiTexture, const Rectf& pixelInset) = 0;
    // The GUI element under the screen point for the camera of the layer's game object, or
    // null in hit.
    virtual bool GUILayerHitTest(Object& guiLayer, const Vector2f& screenPosition, Object*& hit) = 0;
    // The end of a camera's render: draws the GUI elements for it when its game object has an
    // enabled GUI layer.
    virtual void RenderGUILayerOfCamera(Object& camera) = 0;
};

inline ITextRendering::~ITextRendering() {}
} // namespace TextRendering
