#pragma once
// The stack of nested clip regions of one GUI callback (groups and scroll views): it turns
// the event's mouse position into the innermost clip's coordinates, says whether the mouse
// is inside the visible part, and on Repaint loads the projection and the clip-mask matrix
// that every GUI draw call is clipped with.
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

struct GUIEvent;
class Material;
class Texture2D;

struct GUIClip
{
    // The visible part in top-level GUI coordinates, already cut to the parent.
    Rectf physicalRect;
    // As the caller gave it, in the parent's coordinates.
    Rectf screenRect;
    Vector2f scrollOffset;
    Vector2f globalScrollOffset;
    Vector2f renderOffset;
};

class GUIClipState
{
public:
    GUIClipState();

    void BeginOnGUI(GUIEvent& event);
    void EndOnGUI(GUIEvent& event);
    void Clear() { m_Stack.clear(); }
    void Push(GUIEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(GUIEvent& event);
    // The absolute point in the innermost clip's coordinates; (0, 0) for an empty stack.
    Vector2f Unclip(const Vector2f& absolutePoint) const;

    size_t GetCount() const { return m_Stack.size(); }
    const GUIClip* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInsideVisibleRect() const { return m_MouseInsideVisibleRect != 0; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }

private:
    void Apply(GUIEvent& event);

    dynamic_array<GUIClip> m_Stack;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    // -1 inside, 0 outside.
    int m_MouseInsideVisibleRect;
};

// The 16 x 16 mask "OrvexGUIClip" (255 inside, 0 on its one-pixel border), made on first use
// and set as the global texture "_GUIClipTexture".
Texture2D* GetGUIClipTexture();
Material* GetGUITextureClipMaterial();
Material* GetGUITextClipMaterial();
// Loads the mask's texture matrix for a clip rectangle. A rectangle without area gets a
// matrix that puts everything on the mask's clear border, so nothing shows.
void SetGUIClipTextureMatrix(const Rectf& rect);
// The matrix SetGUIClipTextureMatrix loads; false for a rectangle without area.
bool CalculateGUIClipTextureMatrix(const Rectf& rect, float matrix[16]);
// Drops the mask and materials (engine shutdown).
void CleanupGUIClipResources();
