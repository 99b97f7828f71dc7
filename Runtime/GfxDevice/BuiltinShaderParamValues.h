#pragma once
// The values the device feeds into every GPU program by built-in name.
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
