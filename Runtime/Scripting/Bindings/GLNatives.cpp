#include "Runtime/Scripting/Bindings/GLNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GI/MatrixStack.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Scripting/Bindings/MaterialNatives.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/Math/Matrix4x4.h"

namespace
{
GfxDevice& Device()
{
    return *ActiveGraphicsDevice();
}

void GLBegin(int32_t mode)
{
    GfxPrimitiveType primitive;
    switch (mode)
    {
    case 1: primitive = kPrimitiveLines; break;
    case 4: primitive = kPrimitiveTriangles; break;
    case 5: primitive = kPrimitiveTriangleStrip; break;
    case 7: primitive = kPrimitiveQuads; break;
    default: RaiseOrvexException("Invalid mode for GL.Begin");
    }
    Device().ImmediateBegin(primitive, GetImmediateDrawingChannels());
}

void GLVertex3(float x, float y, float z)
{
    Device().ImmediateVertex(x, y, z);
}

void GLTexCoord2(float x, float y)
{
    Device().ImmediateTexCoordAll(x, y, 0.0f);
}

void GLEnd()
{
    Device().ImmediateEnd();
}

void GLLoadOrtho()
{
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, Device());
}

void GLLoadProjectionMatrix(const OrvexEngine::Matrix4x4& matrix)
{
    Device().SetProjectionMatrix(Convert<Matrix4x4f>(matrix));
}

void GLLoadIdentity()
{
    Device().SetViewMatrix(Matrix4x4f::identity);
}

void GLPushMatrix()
{
    PushDeviceMatrices(Device());
}

void GLPopMatrix()
{
    PopDeviceMatrices(Device());
}
} // namespace

void RegisterGLNatives()
{
    ResetMatrixStacks();
    RegisterInternalCall("OrvexEngine.GL::Begin", &GLBegin);
    RegisterInternalCall("OrvexEngine.GL::Vertex3", &GLVertex3);
    RegisterInternalCall("OrvexEngine.GL::TexCoord2", &GLTexCoord2);
    RegisterInternalCall("OrvexEngine.GL::End", &GLEnd);
    RegisterInternalCall("OrvexEngine.GL::LoadOrtho", &GLLoadOrtho);
    RegisterInternalCall("OrvexEngine.GL::INTERNAL_CALL_LoadProjectionMatrix", &GLLoadProjectionMatrix);
    RegisterInternalCall("OrvexEngine.GL::LoadIdentity", &GLLoadIdentity);
    RegisterInternalCall("OrvexEngine.GL::PushMatrix", &GLPushMatrix);
    RegisterInternalCall("OrvexEngine.GL::PopMatrix", &GLPopMatrix);
}
