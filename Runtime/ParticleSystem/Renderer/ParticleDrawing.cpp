#include "Runtime/ParticleSystem/Renderer/ParticleDrawing.h"
#include <algorithm>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometry.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshDrawing.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

namespace
{
Transform* TransformOf(const Orvex::Component& component)
{
    Orvex::GameObject* object = component.GetGameObjectPtr();
    return object != nullptr ? object->GetTransformPtr() : nullptr;
}

MeshVertexFormat* QuadVertexFormat()
{
    VertexChannelsLayout layout;
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelNormal] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 24, kChannelFormatUNorm8, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 28, kChannelFormatFloat, 2};
    layout.channels[kShaderChannelTangent] = ChannelInfo{0, 36, kChannelFormatFloat, 4};
    return GetMeshVertexFormatManager().GetOrCreateFormat(layout);
}

VertexDeclaration* QuadDeclaration(const ChannelAssigns& channels)
{
    MeshVertexFormat* format = QuadVertexFormat();
    if (format == nullptr)
        return nullptr;
    return format->GetVertexDeclaration(channels.GetSourceMap() & format->GetAvailableChannels(), nullptr);
}

void ComputeSetup(ParticleQuadSetup& setup, const ParticleSystem& system, const ParticleRendererSettings& settings,
                  const ParticleRenderArrays& renderArrays, const Matrix4x4f& view, const Matrix4x4f& viewToWorld)
{
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCameraPtr() : nullptr;
    if (camera != nullptr)
    {
        ComputeParticleSizeLimit(setup, camera->GetOrthographic(), camera->GetFarPlaneWorldWidth(), camera->GetFar(),
                                 settings.maxParticleSize);
        setup.cameraVelocity = view.MultiplyVector3(camera->GetVelocity());
    }
    int tilesX = 1, tilesY = 1;
    system.GetTextureSheetTiles(tilesX, tilesY);
    SetParticleSheetTiles(setup, tilesX, tilesY);
    setup.hasSheetFrames = renderArrays.HasSheetFrames();
    ComputeParticleQuadAxes(setup, settings, view, viewToWorld);
}
} // namespace

ParticleSystem* GetParticleSystemOfNode(const RendererBatchNode& node)
{
    if (node.renderer == nullptr || node.renderer->GetRendererType() != kRendererParticleSystem)
        return nullptr;
    return GetParticleSystemOf(*static_cast<ParticleSystemRenderer*>(node.renderer));
}

void GatherParticles(size_t& count, ParticleArrays& target, ParticleRenderArrays& renderArrays,
                     const ParticleSystem& system, bool isRoot, bool withAxisOfRotation)
{
    if (!isRoot && GetParticleSystemRendererOf(system) != nullptr)
        return;
    const ParticleArrays& source = system.GetParticles();
    const size_t n = source.GetCount();
    const bool withAxis = withAxisOfRotation && source.UsesAxisOfRotation();
    if (withAxis)
        target.SetUsesAxisOfRotation();
    target.Resize(count + n);
    target.AppendFrom(source, count, withAxis, false);
    Transform* transform = TransformOf(system);
    if (system.GetMainSettings().moveWithTransform && transform != nullptr)
    {
        const Matrix4x4f toWorld = transform->GetLocalToWorldMatrixNoScale();
        for (size_t i = count; i < count + n; ++i)
        {
            target.position[i] = toWorld.MultiplyPoint3(target.position[i]);
            target.velocity[i] = toWorld.MultiplyVector3(target.velocity[i]);
            target.animatedVelocity[i] = toWorld.MultiplyVector3(target.animatedVelocity[i]);
            if (target.UsesAxisOfRotation())
                target.axisOfRotation[i] = toWorld.MultiplyVector3(target.axisOfRotation[i]);
        }
    }
    system.ComputeRenderValues(target, renderArrays, count, count + n);
    count += n;
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (ParticleSystem* child = GetParticleSystemOf(transform->GetChild(i)))
            GatherParticles(count, target, renderArrays, *child, false, withAxisOfRotation);
}

void PrepareAxisOfRotation(ParticleSystem& system, bool isRoot)
{
    if (!isRoot && GetParticleSystemRendererOf(system) != nullptr)
        return;
    system.SetUsesAxisOfRotation();
    Transform* transform = TransformOf(system);
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (ParticleSystem* child = GetParticleSystemOf(transform->GetChild(i)))
            PrepareAxisOfRotation(*child, false);
}

void DrawParticles(ParticleSystem& system, const ParticleSystemRenderer& renderer, const ChannelAssigns& channels,
                   ParticleQuadVertex* output, size_t total)
{
    GfxDevice* device = ActiveGraphicsDevice();
    const ParticleRendererSettings& settings = renderer.GetSettings();
    if (device == nullptr || total == 0)
        return;
    const bool meshes = settings.renderMode == kParticleRenderMesh;
    if (meshes)
        PrepareAxisOfRotation(system, true);
    const Matrix4x4f view = device->GetViewMatrix();
    const bool gather = total > system.GetParticleCount();
    Transform* transform = TransformOf(system);
    Matrix4x4f particleToWorld = Matrix4x4f::identity;
    if (!gather && system.GetMainSettings().moveWithTransform && transform != nullptr)
        particleToWorld = transform->GetLocalToWorldMatrixNoScale();

    ParticleRenderArrays renderArrays;
    renderArrays.Allocate(total, !gather && system.UsesTextureSheet());
    ParticleArrays gathered;
    const ParticleArrays* particles = &system.GetParticles();
    if (gather)
    {
        size_t count = 0;
        GatherParticles(count, gathered, renderArrays, system, true, meshes);
        if (settings.sortMode != kParticleSortNone)
            SortParticles(view, gathered, settings.sortMode, &renderArrays);
        particles = &gathered;
        total = std::min(total, count);
    }
    else
    {
        if (settings.sortMode != kParticleSortNone)
        {
            Matrix4x4f keyMatrix;
            MultiplyMatrices4x4(&view, &particleToWorld, &keyMatrix);
            SortParticles(keyMatrix, system.GetParticles(), settings.sortMode, nullptr);
        }
        system.ComputeRenderValues(system.GetParticles(), renderArrays, 0, total);
    }

    if (meshes)
    {
        DrawMeshParticles(renderer, channels, *particles, renderArrays, total, view, particleToWorld);
        return;
    }
    Matrix4x4f objectToView, viewToWorld;
    MultiplyMatrices4x4(&view, &particleToWorld, &objectToView);
    if (!InvertAffineMatrix4x4(view.GetPtr(), viewToWorld.GetPtr()))
        viewToWorld = Matrix4x4f::identity;
    ParticleQuadSetup setup;
    ComputeSetup(setup, system, settings, renderArrays, view, viewToWorld);

    if (output != nullptr)
    {
        GenerateParticleQuads(setup, settings, objectToView, viewToWorld, *particles, renderArrays, output, 0, total);
        return;
    }
    DynamicVBO& vbo = device->GetDynamicVBO();
    VertexDeclaration* declaration = QuadDeclaration(channels);
    for (size_t done = 0; done < total;)
    {
        const size_t m = std::min(total - done, size_t(kMaxParticlesPerChunk));
        void* vertices = nullptr;
        if (!vbo.GetChunk(kParticleQuadStride, uint32_t(4 * m), 0, kPrimitiveQuads, &vertices, nullptr))
            return;
        GenerateParticleQuads(setup, settings, objectToView, viewToWorld, *particles, renderArrays,
                              static_cast<ParticleQuadVertex*>(vertices), done, done + m);
        vbo.ReleaseChunk(uint32_t(4 * m), 0);
        device->SetViewMatrix(Matrix4x4f::identity);
        vbo.DrawChunk(channels, declaration);
        device->SetViewMatrix(view);
        done += m;
    }
}

void DrawParticleBatch(const RendererBatchNode* nodes, int count, size_t total, const ChannelAssigns& channels)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || count <= 0)
        return;
    if (nodes[0].renderer != nullptr && nodes[0].renderer->GetCustomProperties() != nullptr)
        device->SetShaderProperties(*nodes[0].renderer->GetCustomProperties());
    const Matrix4x4f view = device->GetViewMatrix();
    DynamicVBO& vbo = device->GetDynamicVBO();
    ParticleQuadVertex* chunk = nullptr;
    if (total <= kMaxParticlesPerChunk)
    {
        void* vertices = nullptr;
        if (!vbo.GetChunk(kParticleQuadStride, uint32_t(4 * total), 0, kPrimitiveQuads, &vertices, nullptr))
            return;
        chunk = static_cast<ParticleQuadVertex*>(vertices);
    }
    size_t written = 0;
    for (int i = 0; i < count; ++i)
    {
        ParticleSystem* system = GetParticleSystemOfNode(nodes[i]);
        if (system == nullptr)
            continue;
        const size_t n = ParticleSystemRenderer::CountParticlesToDraw(*system, true);
        if (n == 0)
            continue;
        // The group was counted before: a count that grew since must not write past the chunk.
        if (chunk != nullptr && written + n > total)
            break;
        const ParticleSystemRenderer& renderer = *static_cast<ParticleSystemRenderer*>(nodes[i].renderer);
        DrawParticles(*system, renderer, channels, chunk != nullptr ? chunk + 4 * written : nullptr, n);
        written += n;
    }
    if (chunk == nullptr)
        return;
    vbo.ReleaseChunk(uint32_t(4 * written), 0);
    device->SetViewMatrix(Matrix4x4f::identity);
    vbo.DrawChunk(channels, QuadDeclaration(channels));
    if (count >= 2)
        device->GetFrameStats().AddDynamicBatch(int(2 * written), int(4 * written), count);
    device->SetViewMatrix(view);
}
