#pragma once
// Debug drawing; gizmos are never drawn in the player, so every call does nothing.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Color;
struct Vector3;

class Gizmos final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Gizmos)
public:
    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawSphere(const Vector3& center, float radius);
    static void DrawCube(const Vector3& center, const Vector3& size);
    static void set_color(const Color& value);

private:
    static void INTERNAL_CALL_DrawLine(const Vector3& from, const Vector3& to);
    static void INTERNAL_CALL_DrawSphere(const Vector3& center, float radius);
    static void INTERNAL_CALL_DrawCube(const Vector3& center, const Vector3& size);
    static void INTERNAL_set_color(const Color& value);
};
} // namespace OrvexEngine
