// Particles drawn on the real OpenGL ES device (llvmpipe): camera-facing squares and mesh copies
// of known colour, size and turn at known places land on their projected pixels.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/ParticleSystem/ParticleSystemTestSupport.h"

namespace
{
constexpr int kSize = 64;
// The world square x, y in -4..4 fills the target.
constexpr float kHalfWidth = 4.0f;

const char kTransformedColorProgram[] = "#version 300 es\n"
                                        "#ifdef VERTEX\n"
                                        "uniform highp mat4 glstate_matrix_mvp;\n"
                                        "in vec4 _glesVertex;\n"
                                        "in vec4 _glesColor;\n"
                                        "out vec4 tint;\n"
                                        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; tint = _glesColor; }\n"
                                        "#endif\n" GLES_TEST_TINT_FRAGMENT;

class ParticlePictureTest : public GLESDeviceTest
{
protected:
    int BackBufferSize() const override { return kSize; }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        GetMeshVertexFormatManager().ClearDeclarations();
        SetUpParticleTestWorld();
        m_Program = BuildProgram(kTransformedColorProgram, m_Output);
        ASSERT_NE(m_Program, nullptr);
        Matrix4x4f projection, view;
        projection.SetOrtho(-kHalfWidth, kHalfWidth, -kHalfWidth, kHalfWidth, 0.1f, 100.0f);
        // The camera 10 in front of the particles, looking down -z.
        view.SetTranslate(Vector3f(0, 0, -10));
        device->SetProjectionMatrix(projection);
        device->SetViewMatrix(view);
        device->SetWorldMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        TearDownParticleTestWorld(m_Objects);
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        m_Meshes.clear();
        delete m_Program;
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    // A renderer whose one particle sits at position with the size and colour.
    ParticleSystemRenderer& MakeParticle(const Vector3f& position, float size, ColorRGBA32 color)
    {
        ParticleSystem& system = MakeTestParticleSystem(m_Objects, 1234);
        system.GetShapeModule().SetEnabled(false);
        system.Emit(1);
        ParticleArrays& particles = system.GetParticles();
        EXPECT_EQ(particles.GetCount(), 1u);
        particles.position[0] = position;
        particles.size[0] = size;
        particles.rotation[0] = 0.0f;
        particles.color[0] = color;
        return *GetParticleSystemRendererOf(system);
    }
    void Clear()
    {
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        UseProgram(m_Program, m_Output.GetParams());
    }
    // The pixel whose centre projects from world x, y.
    static std::vector<int> At(const std::vector<uint8_t>& pixels, float x, float y)
    {
        const int px = int((x + kHalfWidth) / (2 * kHalfWidth) * kSize);
        const int py = int((y + kHalfWidth) / (2 * kHalfWidth) * kSize);
        const uint8_t* p = &pixels[size_t(py * kSize + px) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(const std::vector<int>& got, const std::vector<int>& expected, const char* where)
    {
        for (size_t c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(got[c] - expected[c]), 1) << where << " component " << c << " is " << got[c];
    }

    // A unit square around the origin in the xy plane, in the mesh colour.
    Mesh& MakeSquareMesh(ColorRGBA32 color)
    {
        Mesh* mesh = CreateMeshObject(AfterLoadMode::CreatedFromCode, kMemBaseObject);
        const Vector3f vertices[4] = {Vector3f(-0.5f, -0.5f, 0), Vector3f(0.5f, -0.5f, 0), Vector3f(0.5f, 0.5f, 0),
                                      Vector3f(-0.5f, 0.5f, 0)};
        const ColorRGBA32 colors[4] = {color, color, color, color};
        mesh->SetVertices(vertices, 4);
        mesh->SetColors32(colors, 4);
        // Clockwise as the camera sees it: the front face.
        const int32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        EXPECT_TRUE(mesh->SetIndicesFromScript(triangles, 6, 0, kMeshTopologyTriangles));
        m_Meshes.push_back(mesh);
        return *mesh;
    }
    // The particle of renderer drawn as mesh, turned by angle about z.
    void UseMesh(ParticleSystemRenderer& renderer, Mesh& mesh, float angle)
    {
        renderer.GetSettingsForChange().renderMode = kParticleRenderMesh;
        renderer.SetMesh(0, PPtr<Mesh>(&mesh));
        renderer.AfterLoad(AfterLoadMode::CreatedFromCode);
        ASSERT_EQ(renderer.GetCachedMeshCount(), 1);
        ParticleSystem& system = *GetParticleSystemOf(renderer);
        system.SetUsesAxisOfRotation();
        system.GetParticles().axisOfRotation[0] = Vector3f(0, 0, 3);
        system.GetParticles().rotation[0] = angle;
    }

    GpuProgram* m_Program = nullptr;
    std::vector<Mesh*> m_Meshes;
    CreateGpuProgramOutput m_Output;
    std::vector<Orvex::GameObject*> m_Objects;
};

TEST_F(ParticlePictureTest, ABillboardLandsOnItsProjectedPixelsInItsColour)
{
    ParticleSystemRenderer& red = MakeParticle(Vector3f(-2, 1, 0), 2.0f, ColorRGBA32(255, 0, 0, 255));
    Clear();
    red.Render(0, *m_Output.GetChannelAssigns());
    const std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
    // The square spans x -3..-1 and y 0..2.
    ExpectNear(At(pixels, -2.0f, 1.0f), {255, 0, 0}, "centre");
    ExpectNear(At(pixels, -2.9f, 1.9f), {255, 0, 0}, "inside the top left corner");
    ExpectNear(At(pixels, -1.1f, 0.1f), {255, 0, 0}, "inside the bottom right corner");
    ExpectNear(At(pixels, -3.2f, 1.0f), {0, 0, 0}, "left of it");
    ExpectNear(At(pixels, -2.0f, 2.2f), {0, 0, 0}, "above it");
    ExpectNear(At(pixels, -0.8f, 1.0f), {0, 0, 0}, "right of it");
    ExpectNear(At(pixels, 0.0f, 0.0f), {0, 0, 0}, "the middle of the target");
}

TEST_F(ParticlePictureTest, BatchedRenderersDrawEachParticleWhereItIs)
{
    ParticleSystemRenderer& red = MakeParticle(Vector3f(-2, 1, 0), 2.0f, ColorRGBA32(255, 0, 0, 255));
    ParticleSystemRenderer& green = MakeParticle(Vector3f(2, -2, 0), 1.0f, ColorRGBA32(0, 255, 0, 255));
    Clear();
    RendererBatchNode nodes[2];
    nodes[0].renderer = &red;
    nodes[1].renderer = &green;
    const int callsBefore = device->GetFrameStats().GetDrawStats().calls;
    red.RenderBatch(nodes, 2, true, *m_Output.GetChannelAssigns());
    EXPECT_EQ(device->GetFrameStats().GetDrawStats().calls, callsBefore + 1);
    const std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
    ExpectNear(At(pixels, -2.0f, 1.0f), {255, 0, 0}, "red centre");
    ExpectNear(At(pixels, 2.0f, -2.0f), {0, 255, 0}, "green centre");
    ExpectNear(At(pixels, 2.4f, -1.6f), {0, 255, 0}, "inside green");
    ExpectNear(At(pixels, 2.7f, -2.0f), {0, 0, 0}, "right of green");
    ExpectNear(At(pixels, 2.0f, -1.3f), {0, 0, 0}, "above green");
}
TEST_F(ParticlePictureTest, AMeshParticleIsItsMeshMovedTurnedScaledAndTinted)
{
    // Size 2 turned by 45 degrees: a diamond around (1, -1) reaching 1.41 along x and y.
    ParticleSystemRenderer& yellow = MakeParticle(Vector3f(1, -1, 0), 2.0f, ColorRGBA32(255, 255, 0, 255));
    UseMesh(yellow, MakeSquareMesh(ColorRGBA32(127, 255, 255, 255)), 0.7853982f);
    Clear();
    yellow.Render(0, *m_Output.GetChannelAssigns());
    const std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
    // Mesh colour times particle colour: (127 + 1) * 255 >> 8 = 127.
    const std::vector<int> tinted = {127, 255, 0};
    ExpectNear(At(pixels, 1.0f, -1.0f), tinted, "centre");
    ExpectNear(At(pixels, 1.0f, 0.25f), tinted, "towards the top tip");
    ExpectNear(At(pixels, 2.25f, -1.0f), tinted, "towards the right tip");
    ExpectNear(At(pixels, 1.0f, 0.6f), {0, 0, 0}, "beyond the top tip");
    // Inside the square had it not turned, outside the diamond.
    ExpectNear(At(pixels, 1.85f, -0.15f), {0, 0, 0}, "the unturned corner");
    ExpectNear(At(pixels, -2.0f, 2.0f), {0, 0, 0}, "far from it");
}

TEST_F(ParticlePictureTest, ALocalSpaceMeshParticleFollowsItsSystemsTransform)
{
    ParticleSystemRenderer& red = MakeParticle(Vector3f(0.5f, 0, 0), 1.0f, ColorRGBA32(255, 0, 0, 255));
    ParticleSystem& system = *GetParticleSystemOf(red);
    ASSERT_TRUE(system.GetMainSettings().moveWithTransform);
    system.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(-2, 2, 0));
    UseMesh(red, MakeSquareMesh(ColorRGBA32(255, 255, 255, 255)), 0.0f);
    Clear();
    red.Render(0, *m_Output.GetChannelAssigns());
    const std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
    // The square spans x -2..-1 and y 1.5..2.5 in the world.
    ExpectNear(At(pixels, -1.5f, 2.0f), {255, 0, 0}, "centre");
    ExpectNear(At(pixels, -1.9f, 2.4f), {255, 0, 0}, "inside the top left corner");
    ExpectNear(At(pixels, -2.2f, 2.0f), {0, 0, 0}, "left of it");
    ExpectNear(At(pixels, -1.5f, 2.7f), {0, 0, 0}, "above it");
    ExpectNear(At(pixels, 0.5f, 0.0f), {0, 0, 0}, "where the particle would be without the transform");
}
} // namespace
