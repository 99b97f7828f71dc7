#include "tests/Runtime/Camera/RenderLoops/RenderLoopTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"

LoggingRenderer::LoggingRenderer(RenderLoopLog& log, const char* rendererName, RendererType type, bool batches)
    : BaseRenderer(type), name(rendererName), m_Log(log), m_Batches(batches)
{
}

void LoggingRenderer::Render(int subsetIndex, const ChannelAssigns&)
{
    m_Log.push_back("draw " + name + " " + std::to_string(subsetIndex));
}

void LoggingRenderer::RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                                  const ChannelAssigns&)
{
    std::string entry = "batch " + std::to_string(count) + " " + (dynamicBatching ? "1" : "0");
    for (int i = 0; i < count; ++i)
        entry += " " + static_cast<LoggingRenderer*>(nodes[i].renderer)->name;
    m_Log.push_back(entry);
}

PPtr<Material> LoggingRenderer::GetMaterialReference(int index) const
{
    return PPtr<Material>(materials[size_t(index)]);
}

void LoggingNullDevice::SetShaderProperties(const ShaderPropertyBlock& properties)
{
    m_Log.push_back("properties " + std::to_string(properties.GetDescriptors().size()));
}

void LoggingNullDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    GfxDeviceNull::SetWorldMatrix(matrix);
    m_Log.push_back("world");
}

void RenderLoopTest::SetUpTestSuite()
{
    Object::InitializeAllClasses();
}

void RenderLoopTest::SetUp()
{
    m_Previous = ActiveGraphicsDeviceUnchecked();
    device = new LoggingNullDevice(log);
    SetActiveGraphicsDevice(device);
}

void RenderLoopTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroySingleObject(*it);
    m_Objects.clear();
    SetActiveGraphicsDevice(m_Previous);
    delete device;
    device = nullptr;
}

Shader* RenderLoopTest::MakeShader(const std::string& text)
{
    Shader* shader = MakeRegisteredShader(text);
    m_Objects.push_back(shader);
    return shader;
}

Material* RenderLoopTest::MakeMaterial(Shader* shader)
{
    Material* material = Material::CreateMaterial(*shader, 0);
    m_Objects.push_back(material);
    return material;
}

VisibleNode RenderLoopTest::MakeNode(LoggingRenderer& renderer, const Vector3f& position)
{
    VisibleNode node;
    node.renderer = &renderer;
    node.transformInfo.worldMatrix.SetTranslate(position);
    node.transformInfo.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
    return node;
}

ChannelAssigns RenderLoopTest::MakeBinding(bool readsPositions)
{
    ChannelAssigns binding;
    binding.Bind(readsPositions ? 0 : 3, 0);
    return binding;
}
