#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Scripting/Bindings/MaterialNatives.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/GL.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::GL;
using scriptapitest::RaisedMessage;

namespace
{
class GLApiTest : public DrawingApiTest
{
};

Matrix4x4f Translation(float x, float y = 0.0f)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, 0));
    return m;
}

bool Same(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    return true;
}

TEST_F(GLApiTest, ModesMapToTheDevicePrimitives)
{
    const struct
    {
        int mode;
        int primitive;
    } rows[] = {{GL::LINES, kPrimitiveLines},
                {GL::TRIANGLES, kPrimitiveTriangles},
                {GL::TRIANGLE_STRIP, kPrimitiveTriangleStrip},
                {GL::QUADS, kPrimitiveQuads}};
    for (const auto& row : rows)
    {
        device->calls.clear();
        GL::Begin(row.mode);
        GL::End();
        ASSERT_EQ(2u, device->calls.size()) << row.mode;
        EXPECT_EQ(ImmediateCall::kBegin, device->calls[0].kind);
        EXPECT_EQ(row.primitive, device->calls[0].primitive) << row.mode;
    }
}

TEST_F(GLApiTest, AnInvalidModeRaisesAndLeavesTheDeviceAlone)
{
    for (int mode : {0, 2, 3, 6, 8, -1})
    {
        EXPECT_EQ("Invalid mode for GL.Begin",
                  RaisedMessage<OrvexEngine::OrvexException>([&] { GL::Begin(mode); }))
            << mode;
    }
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(GLApiTest, QuadVerticesAndCoordinatesReachTheDevice)
{
    GL::Begin(GL::QUADS);
    GL::TexCoord2(0.25f, 0.75f);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(0.5f, 0, 0);
    GL::Vertex3(0.5f, 0.5f, 0);
    GL::Vertex3(0, 0.5f, 0.1f);
    GL::End();
    ASSERT_EQ(7u, device->calls.size());
    EXPECT_EQ(ImmediateCall::kTexCoord, device->calls[1].kind);
    EXPECT_FLOAT_EQ(0.25f, device->calls[1].x);
    EXPECT_FLOAT_EQ(0.75f, device->calls[1].y);
    EXPECT_FLOAT_EQ(0.0f, device->calls[1].z);
    int vertices = 0;
    for (const ImmediateCall& call : device->calls)
        vertices += call.kind == ImmediateCall::kVertex;
    EXPECT_EQ(4, vertices);
    EXPECT_FLOAT_EQ(0.1f, device->calls[5].z);
    EXPECT_EQ(ImmediateCall::kEnd, device->calls.back().kind);
}

TEST_F(GLApiTest, BeginDrawsWithTheChannelsOfTheLastSuccessfulPass)
{
    Ref<OrvexEngine::Material> material = NewMaterial();
    ASSERT_TRUE(material->SetPass(0));
    const ChannelAssigns* channels = GetImmediateDrawingChannels();
    ASSERT_NE(nullptr, channels);
    {
        LogCapture log;
        EXPECT_FALSE(material->SetPass(3));
    }
    GL::Begin(GL::TRIANGLES);
    GL::End();
    ASSERT_FALSE(device->calls.empty());
    EXPECT_EQ(channels, device->calls[0].channels);
}

TEST_F(GLApiTest, BeginKeepsThePassChannelsAfterTheShaderIsParsedAgain)
{
    Shader& shader = MakeShader(renderingtest::OnePassShaderText("Test/Reparsed"));
    Ref<OrvexEngine::Material> material = NewMaterial("Test/Reparsed");
    ASSERT_TRUE(material->SetPass(0));
    const ChannelAssigns* channels = GetImmediateDrawingChannels();
    ASSERT_NE(nullptr, channels);
    const uint32_t sourceMap = channels->GetSourceMap();
    const uint32_t targetMap = channels->GetTargetMap();
    ASSERT_NE(0u, sourceMap);
    // Frees the passes the last SetPass applied.
    shader.SetScriptText(renderingtest::OnePassShaderText("Test/Reparsed"));
    GL::Begin(GL::QUADS);
    GL::End();
    ASSERT_FALSE(device->calls.empty());
    const auto* drawn = static_cast<const ChannelAssigns*>(device->calls[0].channels);
    ASSERT_NE(nullptr, drawn);
    EXPECT_EQ(sourceMap, drawn->GetSourceMap());
    EXPECT_EQ(targetMap, drawn->GetTargetMap());
}

TEST_F(GLApiTest, LoadOrthoMapsTheUnitSquareAndClearsTheView)
{
    device->SetViewMatrix(Translation(3));
    GL::LoadOrtho();
    EXPECT_TRUE(Same(Matrix4x4f::identity, device->GetViewMatrix()));
    const Vector3f corner = device->GetProjectionMatrix().MultiplyPoint3(Vector3f(1, 1, 0));
    EXPECT_NEAR(1.0f, corner.x, 1e-5f);
    EXPECT_NEAR(1.0f, corner.y, 1e-5f);
    const Vector3f origin = device->GetProjectionMatrix().MultiplyPoint3(Vector3f(0, 0, 0));
    EXPECT_NEAR(-1.0f, origin.x, 1e-5f);
    EXPECT_NEAR(-1.0f, origin.y, 1e-5f);
}

TEST_F(GLApiTest, ProjectionAndIdentityLoadsSetTheirMatrix)
{
    const Matrix4x4f projection = Translation(2, 5);
    OrvexEngine::Matrix4x4 scriptMatrix;
    static_assert(sizeof(scriptMatrix) == sizeof(projection), "one layout");
    std::memcpy(static_cast<void*>(&scriptMatrix), &projection, sizeof(projection));
    GL::LoadProjectionMatrix(scriptMatrix);
    EXPECT_TRUE(Same(projection, device->GetProjectionMatrix()));
    device->SetViewMatrix(Translation(9));
    GL::LoadIdentity();
    EXPECT_TRUE(Same(Matrix4x4f::identity, device->GetViewMatrix()));
}

TEST_F(GLApiTest, SixteenthPushIsRefusedAndFifteenPopsRestoreInReverse)
{
    LogCapture log;
    for (int i = 0; i < 16; ++i)
    {
        device->SetViewMatrix(Translation(float(i)));
        device->SetWorldMatrix(Translation(0, float(i)));
        device->SetProjectionMatrix(Translation(float(i), float(i)));
        GL::PushMatrix();
    }
    ASSERT_EQ(3u, log.messages.size());
    for (const std::string& message : log.messages)
        EXPECT_EQ("Matrix stack full depth reached", message);
    log.messages.clear();
    for (int i = 14; i >= 0; --i)
    {
        GL::PopMatrix();
        EXPECT_TRUE(Same(Translation(float(i)), device->GetViewMatrix())) << i;
        EXPECT_TRUE(Same(Translation(0, float(i)), device->GetWorldMatrix())) << i;
        EXPECT_TRUE(Same(Translation(float(i), float(i)), device->GetProjectionMatrix())) << i;
    }
    EXPECT_TRUE(log.messages.empty());
    GL::PopMatrix();
    EXPECT_EQ(3u, log.messages.size());
    EXPECT_TRUE(log.Contains("Matrix stack empty"));
}
} // namespace
