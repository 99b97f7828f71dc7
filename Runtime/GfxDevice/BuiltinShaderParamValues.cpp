#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Vector4f& v : m_VectorParams)
        v = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 8; ++i)
        m_VectorParams[kShaderVecLightPosition0 + i].x = 1.0f;
    for (Matrix4x4f& m : m_MatrixParams)
        m = Matrix4x4f{};
}
