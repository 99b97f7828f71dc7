#pragma once
// The value records of the text API: a glyph's record with its derived metrics, the vertex
// of generated text, and the character and line records of a layout.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvexEngine
{
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};
enum class TextAlignment : int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class HorizontalWrapMode : int32_t
{
    Wrap = 0,
    Overflow = 1,
};
enum class VerticalWrapMode : int32_t
{
    Truncate = 0,
    Overflow = 1,
};

struct CharacterInfo
{
    int32_t index = 0;
    Rect uv;
    Rect vert;
    float width = 0.0f;
    int32_t size = 0;
    FontStyle style = FontStyle::Normal;
    bool flipped = false;
    int32_t ascent = 0;

    int32_t get_advance() const { return int32_t(width); }
    int32_t get_glyphWidth() const { return int32_t(vert.m_Width); }
    int32_t get_glyphHeight() const { return int32_t(-vert.m_Height); }
    int32_t get_bearing() const { return int32_t(vert.m_XMin); }
    int32_t get_minX() const { return int32_t(vert.m_XMin); }
    int32_t get_maxX() const { return int32_t(vert.m_XMin + vert.m_Width); }
    int32_t get_minY() const { return ascent + int32_t(vert.m_YMin + vert.m_Height); }
    int32_t get_maxY() const { return ascent + int32_t(vert.m_YMin); }
    Vector2 get_uvBottomLeftUnFlipped() const { return Vector2(uv.m_XMin, uv.m_YMin); }
    Vector2 get_uvBottomRightUnFlipped() const { return Vector2(uv.m_XMin + uv.m_Width, uv.m_YMin); }
    Vector2 get_uvTopRightUnFlipped() const { return Vector2(uv.m_XMin + uv.m_Width, uv.m_YMin + uv.m_Height); }
    Vector2 get_uvTopLeftUnFlipped() const { return Vector2(uv.m_XMin, uv.m_YMin + uv.m_Height); }
    Vector2 get_uvBottomLeft() const { return get_uvBottomLeftUnFlipped(); }
    Vector2 get_uvBottomRight() const { return flipped ? get_uvTopLeftUnFlipped() : get_uvBottomRightUnFlipped(); }
    Vector2 get_uvTopRight() const { return get_uvTopRightUnFlipped(); }
    Vector2 get_uvTopLeft() const { return flipped ? get_uvBottomRightUnFlipped() : get_uvTopLeftUnFlipped(); }
};

struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static Color32 s_DefaultColor;
    static Vector4 s_DefaultTangent;
    static UIVertex simpleVert;
};

struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

struct UILineInfo
{
    int32_t startCharIdx = 0;
    int32_t height = 0;
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::FontStyle)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TextAlignment)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TextAnchor)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::HorizontalWrapMode)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::VerticalWrapMode)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::CharacterInfo)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::UIVertex)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::UICharInfo)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::UILineInfo)
