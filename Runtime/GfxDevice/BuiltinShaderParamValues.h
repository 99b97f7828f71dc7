#pragma once
// The values the device feeds into every GPU program by built-in name.
#include <cstdint>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

enum
{
    kShaderVecCount = 180,
    kShaderMatCount = 17,
    kShaderTexEnvCount = 24,
    kShaderInstanceMatCount = 7,
};

enum BuiltinShaderVectorParam
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 8,
    kShaderVecSpotDirection0 = 16,
    kShaderVecLightAtten0 = 24,
    kShaderVecLightModelAmbient = 32,
    kShaderVecProjectionParams = 36,
    kShaderVecLODFade = 58,
    kShaderVecLightmapST = 59,
};

enum BuiltinShaderMatrixParam
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatLightmapMatrix = 9,
};

// Where a program reads one built-in instance matrix: 12 bytes.
struct BuiltinMatrixBinding
{
    int32_t location = -1; // -1: unused
    int16_t rows = 0;
    int16_t cols = 0;
    int32_t constantBuffer = 0; // name ID in the low 16 bits, byte size in the high 16; 0 global
};

class BuiltinShaderParamValues
{
public:
    // Vectors and matrices zero, light positions (1, 0, 0, 0), texture bindings empty.
    BuiltinShaderParamValues();

    const Vector4f& GetVectorParam(int index) const { return m_VectorParams[index]; }
    Vector4f& GetWritableVectorParam(int index) { return m_VectorParams[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_VectorParams[index] = value; }

    const Matrix4x4f& GetMatrixParam(int index) const { return m_MatrixParams[index]; }
    Matrix4x4f& GetWritableMatrixParam(int index) { return m_MatrixParams[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_MatrixParams[index] = value; }

    const GfxTextureBinding& GetTexEnvParam(int index) const { return m_TexEnvParams[index]; }
    GfxTextureBinding& GetWritableTexEnvParam(int index) { return m_TexEnvParams[index]; }

private:
    Vector4f m_VectorParams[kShaderVecCount];
    Matrix4x4f m_MatrixParams[kShaderMatCount];
    GfxTextureBinding m_TexEnvParams[kShaderTexEnvCount];
};
