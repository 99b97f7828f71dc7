#include "ScriptAPI/Modules/TextValueTypes.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
Color32 UIVertex::s_DefaultColor = Color32(255, 255, 255, 255);
Vector4 UIVertex::s_DefaultTangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
UIVertex UIVertex::simpleVert = {Vector3::get_zero(), Vector3::get_back(), Color32(255, 255, 255, 255),
                                 Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector4(1.0f, 0.0f, 0.0f, -1.0f)};

static_assert(sizeof(UIVertex) == 60, "the native generator writes vertices in this layout");
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::FontStyle, "OrvexEngine.dll", "OrvexEngine", "FontStyle")
ORVEX_SCRIPT_ENUM(OrvexEngine::TextAlignment, "OrvexEngine.dll", "OrvexEngine", "TextAlignment")
ORVEX_SCRIPT_ENUM(OrvexEngine::TextAnchor, "OrvexEngine.dll", "OrvexEngine", "TextAnchor")
ORVEX_SCRIPT_ENUM(OrvexEngine::HorizontalWrapMode, "OrvexEngine.dll", "OrvexEngine", "HorizontalWrapMode")
ORVEX_SCRIPT_ENUM(OrvexEngine::VerticalWrapMode, "OrvexEngine.dll", "OrvexEngine", "VerticalWrapMode")

ORVEX_SCRIPT_STRUCT(OrvexEngine::CharacterInfo, "OrvexEngine.dll", "OrvexEngine", "CharacterInfo")
{
    ORVEX_FIELD(index);
    ORVEX_FIELD(uv);
    ORVEX_FIELD(vert);
    ORVEX_FIELD(width);
    ORVEX_FIELD(size);
    ORVEX_FIELD(style);
    ORVEX_FIELD(flipped);
    ORVEX_FIELD(ascent);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::UIVertex, "OrvexEngine.dll", "OrvexEngine", "UIVertex")
{
    ORVEX_FIELD(position);
    ORVEX_FIELD(normal);
    ORVEX_FIELD(color);
    ORVEX_FIELD(uv0);
    ORVEX_FIELD(uv1);
    ORVEX_FIELD(tangent);
    ORVEX_STATIC_FIELD(s_DefaultColor);
    ORVEX_STATIC_FIELD(s_DefaultTangent);
    ORVEX_STATIC_FIELD(simpleVert);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::UICharInfo, "OrvexEngine.dll", "OrvexEngine", "UICharInfo")
{
    ORVEX_FIELD(cursorPos);
    ORVEX_FIELD(charWidth);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::UILineInfo, "OrvexEngine.dll", "OrvexEngine", "UILineInfo")
{
    ORVEX_FIELD(startCharIdx);
    ORVEX_FIELD(height);
}
