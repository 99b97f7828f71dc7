#pragma once
// Renderers and a device that log what the render loops make them do, in one shared order,
// and a fixture with the null device made active for each test.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"

class Material;
class Shader;

// "draw <name> <subset>", "batch <count> <dynamic 0/1> <first name>", "properties <count>",
// "world" in the order they happened.
using RenderLoopLog = std::vector<std::string>;

class LoggingRenderer : public BaseRenderer
{
public:
    LoggingRenderer(RenderLoopLog& log, const char* name, RendererType type = kRendererMesh, bool batches = true);

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    bool CanDynamicBatch() const override { return m_Batches; }
    void RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                     const ChannelAssigns& channels) override;
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return int(materials.size()); }
    PPtr<Material> GetMaterialReference(int index) const override;
    int GetSubsetIndex(int materialIndex) const override { return materialIndex; }
    void UpdateTransformInfo() override {}
    float GetSortingFudge() const override { return sortingFudge; }

    void SetCastShadowsMode(uint8_t mode) { m_CastShadows = mode; }
    void SetLightmapIndices(uint16_t staticIndex, uint16_t dynamicIndex)
    {
        m_LightmapIndex = staticIndex;
        m_LightmapIndexDynamic = dynamicIndex;
    }

    std::vector<Material*> materials;
    std::string name;
    float sortingFudge = 0.0f;

private:
    RenderLoopLog& m_Log;
    bool m_Batches;
};

class LoggingNullDevice : public GfxDeviceNull
{
public:
    explicit LoggingNullDevice(RenderLoopLog& log) : m_Log(log) {}
    void SetShaderProperties(const ShaderPropertyBlock& properties) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;

private:
    RenderLoopLog& m_Log;
};

class RenderLoopTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Destroyed with the fixture.
    Shader* MakeShader(const std::string& text);
    Material* MakeMaterial(Shader* shader);
    // A visible node of the renderer at a world position.
    VisibleNode MakeNode(LoggingRenderer& renderer, const Vector3f& position);
    // A binding that reads positions from the mesh (or not).
    static ChannelAssigns MakeBinding(bool readsPositions);

    RenderLoopLog log;
    LoggingNullDevice* device = nullptr;

private:
    std::vector<Object*> m_Objects;
    GfxDevice* m_Previous = nullptr;
};
