#pragma once
// The text module's services to the immediate-mode GUI, the scripting natives and engine
// clean-up. Reached through the module interface registry (ModuleInterfaces.h); its
// operations are the ones the providing module offers.
#include <cstdint>

class Object;
class CachedTextMesh;
struct Rectf;
struct TextMeshSettings;
struct Vector2f;

namespace TextRendering
{
class ITextRendering
{
public:
    virtual ~ITextRendering() = 0;

    // The text mesh cache and the font measurement. A module without text answers null, false
    // or -1.
    // The cached mesh of the text with these settings; a null font is the built-in one.
    virtual CachedTextMesh* GetCachedTextMesh(const uint16_t* text, int length, Object* font,
                                              const TextMeshSettings& settings)
    {
        (void)text, (void)length, (void)font, (void)settings;
        return nullptr;
    }
    virtual bool GetCursorPosition(CachedTextMesh& mesh, const Rectf& rect, int index, Vector2f& position)
    {
        (void)mesh, (void)rect, (void)index, (void)position;
        return false;
    }
    virtual int GetCursorIndexAtPosition(CachedTextMesh& mesh, const Rectf& rect, const Vector2f& point)
    {
        (void)mesh, (void)rect, (void)point;
        return -1;
    }
    virtual void FlushTextMeshCache() {}
    // The index of the first character whose advance makes the sum exceed width.
    virtual int GetCharacterIndexAtWidth(Object& font, const uint16_t* text, int length, float width, int size,
                                         int style)
    {
        (void)font, (void)text, (void)length, (void)width, (void)size, (void)style;
        return -1;
    }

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
