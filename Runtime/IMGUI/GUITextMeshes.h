#pragma once
// How GUI styles lay out, measure and draw text: the text mesh cache's services, installed by
// the text module. Without a provider no text is laid out (sizes 0, nothing drawn).
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

class Object;
struct UTF16String;

struct GUITextSettings
{
    const UTF16String* text = nullptr;
    Object* font = nullptr;
    int anchor = 0;
    // Below 0: no wrapping.
    float wordWrapWidth = -1.0f;
    bool richText = true;
    ColorRGBA32 color;
    int fontSize = 0;
    int fontStyle = 0;
};

class GUITextMeshes
{
public:
    virtual ~GUITextMeshes() = default;
    // The laid-out text's extent; false when the text cannot be laid out (no font).
    virtual bool GetTextSize(const GUITextSettings& settings, Vector2f& size) = 0;
    // Draws the text laid out in the rectangle with the text clip material.
    virtual void DrawText(const GUITextSettings& settings, const Rectf& textRect) = 0;
    // The position of the character index's caret within the rectangle.
    virtual Vector2f GetCursorPosition(const GUITextSettings& settings, const Rectf& rect, int index) = 0;
    // The font's line spacing at the size; 0 without a font.
    virtual float GetLineHeight(Object* font, int fontSize) = 0;
    // The built-in font "Arial.ttf", or null.
    virtual Object* GetBuiltinFont() = 0;
};

GUITextMeshes* GetGUITextMeshes();
// Null removes it.
void SetGUITextMeshes(GUITextMeshes* meshes);
