#include "ScriptAPI/Rendering/GL.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Matrix4x4.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_GL_CALL(name) "OrvexEngine.GL::" name

InternalCallBinding<void(int32_t)> gBegin(ORVEX_GL_CALL("Begin(System.Int32)"));
InternalCallBinding<void(float, float, float)> gVertex3(
    ORVEX_GL_CALL("Vertex3(System.Single,System.Single,System.Single)"));
InternalCallBinding<void(float, float)> gTexCoord2(ORVEX_GL_CALL("TexCoord2(System.Single,System.Single)"));
InternalCallBinding<void()> gEnd(ORVEX_GL_CALL("End()"));
InternalCallBinding<void()> gLoadOrtho(ORVEX_GL_CALL("LoadOrtho()"));
InternalCallBinding<void(const Matrix4x4&)> gLoadProjectionMatrix(
    ORVEX_GL_CALL("INTERNAL_CALL_LoadProjectionMatrix(OrvexEngine.Matrix4x4&)"));
InternalCallBinding<void()> gLoadIdentity(ORVEX_GL_CALL("LoadIdentity()"));
InternalCallBinding<void()> gPushMatrix(ORVEX_GL_CALL("PushMatrix()"));
InternalCallBinding<void()> gPopMatrix(ORVEX_GL_CALL("PopMatrix()"));
} // namespace

void GL::Begin(int32_t mode)
{
    gBegin(mode);
}

void GL::Vertex3(float x, float y, float z)
{
    gVertex3(x, y, z);
}

void GL::TexCoord2(float x, float y)
{
    gTexCoord2(x, y);
}

void GL::End()
{
    gEnd();
}

void GL::LoadOrtho()
{
    gLoadOrtho();
}

void GL::LoadProjectionMatrix(const Matrix4x4& mat)
{
    INTERNAL_CALL_LoadProjectionMatrix(mat);
}

void GL::INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4& mat)
{
    gLoadProjectionMatrix(mat);
}

void GL::LoadIdentity()
{
    gLoadIdentity();
}

void GL::PushMatrix()
{
    gPushMatrix();
}

void GL::PopMatrix()
{
    gPopMatrix();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GL, "OrvexEngine.dll", "OrvexEngine", "GL", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Begin);
    ORVEX_METHOD(Vertex3);
    ORVEX_METHOD(TexCoord2);
    ORVEX_METHOD(End);
    ORVEX_METHOD(LoadOrtho);
    ORVEX_METHOD(LoadIdentity);
    ORVEX_METHOD(PushMatrix);
    ORVEX_METHOD(PopMatrix);
}
