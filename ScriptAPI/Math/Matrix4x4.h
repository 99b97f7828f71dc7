#pragma once
// 4x4 float matrix of the scripting API, laid out column by column (element of row r and
// column c at flat index r + 4c); points are column vectors.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Matrix4x4
{
    float m00 = 0.0f;
    float m10 = 0.0f;
    float m20 = 0.0f;
    float m30 = 0.0f;
    float m01 = 0.0f;
    float m11 = 0.0f;
    float m21 = 0.0f;
    float m31 = 0.0f;
    float m02 = 0.0f;
    float m12 = 0.0f;
    float m22 = 0.0f;
    float m32 = 0.0f;
    float m03 = 0.0f;
    float m13 = 0.0f;
    float m23 = 0.0f;
    float m33 = 0.0f;
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Matrix4x4)
