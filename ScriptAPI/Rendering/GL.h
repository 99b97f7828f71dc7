#pragma once
// Immediate-mode drawing with the pass set by the last successful Material.SetPass: lines,
// triangles and quads, the projection and view matrices, and a stack saving them.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Matrix4x4;

class GL final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GL)
public:
    static constexpr int32_t LINES = 1;
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;

    // Any other mode raises OrvexException "Invalid mode for GL.Begin".
    static void Begin(int32_t mode);
    static void Vertex3(float x, float y, float z);
    // The coordinate (x, y, 0) of every texture unit for the next vertices.
    static void TexCoord2(float x, float y);
    static void End();
    // Projection orthographic 0..1 in x and y, view identity.
    static void LoadOrtho();
    static void LoadProjectionMatrix(const Matrix4x4& mat);
    static void LoadIdentity();
    // At most 15 saved levels; further pushes are logged and save nothing.
    static void PushMatrix();
    static void PopMatrix();

private:
    static void INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4& mat);
};
} // namespace OrvexEngine
