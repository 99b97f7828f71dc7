#pragma once
// How an immediate-mode control looks: a background per interaction state, text colours,
// borders, margins, padding, overflow, font, alignment, wrapping, clipping and image
// placement; drawing with the clip mask and the sizes automatic layout asks for.
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

class ImmediateGUIState;
class Object;
class Texture2D;
struct GUIContent;

struct GUIStyleState
{
    PPtr<Texture2D> background;
    ColorRGBAf textColor{0, 0, 0, 1};
};

struct RectOffset
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    Rectf Add(const Rectf& r) const;
    Rectf Remove(const Rectf& r) const;
};

enum ImagePosition
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

class GUIStyle
{
public:
    enum StateIndex
    {
        kNormal,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
        kStateCount
    };

    GUIStyle() = default;
    GUIStyle(const GUIStyle&) = default;
    GUIStyle& operator=(const GUIStyle&) = default;

    // Null clears it.
    static void SetDefaultFont(Object* font);
    static Object* GetDefaultFont();
    Object* GetCurrentFont() const;

    void DrawControl(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, int controlID, bool on) const;
    void Draw(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive,
              bool on, bool hasKeyboardFocus) const;

    Vector2f CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(const Rectf& rect, const GUIContent& content, int index) const;

    // Where the image and text go inside the content rectangle; sizes are the drawn sizes.
    struct ContentRects
    {
        Rectf image;
        Rectf text;
        float imageScale = 1.0f;
    };
    ContentRects CalcContentRects(const Rectf& contentRect, const Vector2f& imageSize, const Vector2f& textSize) const;

    // The state drawn for these flags (its index).
    int ChooseState(bool isHover, bool isActive, bool on, bool hasKeyboardFocus, bool enabled) const;

    std::string m_Name;
    GUIStyleState m_States[kStateCount];
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    PPtr<Object> m_Font;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    int m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int m_TextClipping = 0;
    int m_ImagePosition = kImageLeft;
    Vector2f m_ContentOffset;
    float m_FixedWidth = 0;
    float m_FixedHeight = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;
    // Not stored; added to the text clip rectangle.
    Vector2f m_ClipOffset;
};
