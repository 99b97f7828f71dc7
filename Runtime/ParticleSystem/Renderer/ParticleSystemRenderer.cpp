#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/RendererTransfer.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TriangleStripConversion.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Renderer/ParticleDrawing.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometry.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(ParticleSystemRenderer, &ParticleSystemRenderer::InitializeClass, nullptr,
                                          nullptr)

namespace
{
void HandleMeshChanged(Object* receiver, int, MessageData*)
{
    static_cast<ParticleSystemRenderer*>(receiver)->OnMeshChanged(nullptr);
}

void HandleMeshDeleted(Object* receiver, int, MessageData* data)
{
    Mesh* mesh = data != nullptr ? static_cast<Mesh*>(data->GetPointer()) : nullptr;
    static_cast<ParticleSystemRenderer*>(receiver)->OnMeshChanged(mesh);
}
} // namespace

void ParticleRendererSettings::CheckConsistency()
{
    if (!(maxParticleSize > 0.0f))
        maxParticleSize = 0.0f;
    normalDirection = normalDirection > 0.0f ? std::min(1.0f, normalDirection) : 0.0f;
}

ParticleSystem* GetParticleSystemOf(const Orvex::Component& component)
{
    Orvex::GameObject* object = component.GetGameObjectPtr();
    return object != nullptr ? static_cast<ParticleSystem*>(object->GetComponentByClassID(ClassID(ParticleSystem)))
                             : nullptr;
}

ParticleSystemRenderer* GetParticleSystemRendererOf(const Orvex::Component& component)
{
    Orvex::GameObject* object = component.GetGameObjectPtr();
    return object != nullptr ? static_cast<ParticleSystemRenderer*>(
                                   object->GetComponentByClassID(ClassID(ParticleSystemRenderer)))
                             : nullptr;
}

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label)
    : Renderer(kRendererParticleSystem, label), m_LocalCenter(0, 0, 0), m_LocalExtents(0, 0, 0), m_HasContent(false)
{
    for (int i = 0; i < kMaxMeshes; ++i)
    {
        m_CachedMeshes[i] = nullptr;
        m_MeshUsers[i].user = this;
        m_CachedIndices[i] = dynamic_array<uint16_t>(kMemGeometry);
    }
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    UnlinkMeshUsers();
}

void ParticleSystemRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(ParticleSystemRenderer), kDidModifyMesh, &HandleMeshChanged, 0);
    RegisterMessageHandler(ClassID(ParticleSystemRenderer), kDidModifyMeshDelete, &HandleMeshDeleted, ClassID(Mesh));
}

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Settings.renderMode, "m_RenderMode");
    transfer.Transfer(m_Settings.maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_Settings.cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_Settings.velocityScale, "m_VelocityScale");
    transfer.Transfer(m_Settings.lengthScale, "m_LengthScale");
    transfer.Transfer(m_Settings.sortingFudge, "m_SortingFudge");
    transfer.Transfer(m_Settings.normalDirection, "m_NormalDirection");
    transfer.Transfer(m_Settings.sortMode, "m_SortMode");
    transfer.Transfer(m_Meshes[0], "m_Mesh", 1);
    transfer.Transfer(m_Meshes[1], "m_Mesh1", 1);
    transfer.Transfer(m_Meshes[2], "m_Mesh2", 1);
    transfer.Transfer(m_Meshes[3], "m_Mesh3", 1);
}

void ParticleSystemRenderer::UnlinkMeshUsers()
{
    for (MeshUserNode& node : m_MeshUsers)
        node.Unlink();
}

void ParticleSystemRenderer::CleanupBeforeDelete()
{
    UnlinkMeshUsers();
    Super::CleanupBeforeDelete();
}

void ParticleSystemRenderer::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    RebuildMeshCache();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    m_Settings.CheckConsistency();
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_Settings = ParticleRendererSettings();
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_LocalCenter = m_LocalExtents = Vector3f(0, 0, 0);
}

ParticleSystem* ParticleSystemRenderer::GetSystem() const
{
    return GetParticleSystemOf(*this);
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = GetSystem())
        system->Uncull();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = GetSystem())
        system->TryCull();
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = AABB(m_LocalCenter, m_LocalExtents);
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    // Particle bounds are kept without the transform's scale.
    m_TransformInfo.worldAABB = GetWorldAABBNoScale();
}

AABB ParticleSystemRenderer::GetWorldAABBNoScale() const
{
    AABB world(m_LocalCenter, m_LocalExtents);
    Orvex::GameObject* object = GetGameObjectPtr();
    Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
    if (transform != nullptr)
        TransformAABBByRotation(AABB(m_LocalCenter, m_LocalExtents), transform->GetPosition(), transform->GetRotation(),
                                world);
    return world;
}

void ParticleSystemRenderer::GetLocalAABB(Vector3f& center, Vector3f& extents) const
{
    center = m_LocalCenter;
    extents = m_LocalExtents;
}

void ParticleSystemRenderer::UpdateRenderer()
{
    if (GetSystem() == nullptr)
    {
        // Nothing to draw: stay out of the scene until a system is added.
        m_HasContent = false;
        RemoveFromScene();
        SetInUpdateList(false);
        return;
    }
    m_HasContent = true;
    BoundsChanged();
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::SetLocalAABB(const Vector3f& center, const Vector3f& extents)
{
    m_LocalCenter = center;
    m_LocalExtents = extents;
    SetInUpdateList(true);
}

void ParticleSystemRenderer::ComputeParticleBounds(const ParticleSystem& system, Vector3f& min, Vector3f& max,
                                                   bool isRoot) const
{
    if (!isRoot && GetParticleSystemRendererOf(system) != nullptr)
        return;
    const ParticleRunState& state = system.GetState();
    AABB box((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    Orvex::GameObject* own = GetGameObjectPtr();
    Transform* frame = own != nullptr ? own->GetTransformPtr() : nullptr;
    // A descendant simulating in world space is moved into this renderer's frame too.
    if (!system.GetMainSettings().moveWithTransform && frame != nullptr)
        InverseTransformAABB(box, frame->GetPosition(), frame->GetRotation(), box);
    const Vector3f lo = box.m_Center - box.m_Extent, hi = box.m_Center + box.m_Extent;
    if (isRoot)
    {
        min = lo;
        max = hi;
    }
    else
    {
        min = Min(min, lo);
        max = Max(max, hi);
    }
    Orvex::GameObject* object = system.GetGameObjectPtr();
    Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (ParticleSystem* child = GetParticleSystemOf(transform->GetChild(i)))
            ComputeParticleBounds(*child, min, max, false);
}

size_t ParticleSystemRenderer::CountParticlesToDraw(const ParticleSystem& system, bool isRoot)
{
    if (!isRoot && GetParticleSystemRendererOf(system) != nullptr)
        return 0;
    size_t count = system.GetParticleCount();
    Orvex::GameObject* object = system.GetGameObjectPtr();
    Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return count;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (ParticleSystem* child = GetParticleSystemOf(transform->GetChild(i)))
            count += CountParticlesToDraw(*child, false);
    return count;
}

void ParticleSystemRenderer::Render(int, const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    ParticleSystem* system = GetSystem();
    if (system == nullptr)
        return;
    const size_t n = CountParticlesToDraw(*system, true);
    if (n > 0)
        DrawParticles(*system, *this, channels, nullptr, n);
}

void ParticleSystemRenderer::RenderBatch(const RendererBatchNode* nodes, int count, bool,
                                         const ChannelAssigns& channels)
{
    // Particle quads are built on the processor in view space either way; the batch only
    // saves draw calls.
    RenderMultiple(nodes, count, channels);
}

void ParticleSystemRenderer::RenderMultiple(const RendererBatchNode* nodes, int count, const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    if (count <= 0)
        return;
    int groupStart = 0;
    size_t total = 0;
    for (int i = 0; i < count;)
    {
        const ParticleSystem* system = GetParticleSystemOfNode(nodes[i]);
        if (system == nullptr)
        {
            ++i;
            continue;
        }
        const size_t n = CountParticlesToDraw(*system, true);
        if (total + n < kMaxParticlesPerChunk + 1)
        {
            total += n;
            ++i;
        }
        else if (total > 0)
        {
            DrawParticleBatch(nodes + groupStart, i - groupStart, total, channels);
            groupStart = i;
            total = 0;
        }
        else
        {
            DrawParticleBatch(nodes + i, 1, n, channels);
            groupStart = ++i;
        }
    }
    if (total > 0)
        DrawParticleBatch(nodes + groupStart, count - groupStart, total, channels);
}

void ParticleSystemRenderer::RebuildMeshCache()
{
    int k = 0;
    for (int j = 0; j < kMaxMeshes; ++j)
    {
        m_CachedMeshes[j] = nullptr;
        m_MeshUsers[j].Unlink();
    }
    for (int j = 0; j < kMaxMeshes; ++j)
    {
        Mesh* mesh = m_Meshes[j].Get();
        if (mesh == nullptr)
            continue;
        if (mesh->GetSubMeshCount() != 1)
        {
            m_CachedIndices[j].resize_uninitialized(0);
            continue;
        }
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const dynamic_array<uint8_t>& bytes = mesh->GetIndexBuffer();
        dynamic_array<uint16_t>& indices = m_CachedIndices[k];
        // The mesh checked its submesh ranges on load; a range that still does not fit is not copied.
        const size_t firstIndex = subMesh.firstByte / sizeof(uint16_t);
        const bool inside = size_t(subMesh.firstByte) + size_t(subMesh.indexCount) * 2 <= bytes.size();
        const uint16_t* source = inside ? reinterpret_cast<const uint16_t*>(bytes.data()) + firstIndex : nullptr;
        if (source == nullptr)
            indices.resize_uninitialized(0);
        else if (subMesh.topology == kPrimitiveTriangles)
        {
            indices.resize_uninitialized(subMesh.indexCount);
            if (subMesh.indexCount > 0)
                std::memcpy(indices.data(), source, size_t(subMesh.indexCount) * sizeof(uint16_t));
        }
        else if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            const int triangles = CountTrianglesInStrip(source, int(subMesh.indexCount));
            indices.resize_uninitialized(size_t(triangles) * 3);
            if (triangles > 0)
                ConvertStripToTriangles(source, int(subMesh.indexCount), indices.data());
        }
        else
            indices.resize_uninitialized(0);
        m_CachedMeshes[k] = mesh;
        if (!m_MeshUsers[k].IsLinked())
            mesh->AddUser(m_MeshUsers[k]);
        ++k;
    }
}

void ParticleSystemRenderer::OnMeshChanged(Mesh* deleted)
{
    if (deleted == nullptr)
    {
        // Changed data: copy the indices again rather than drop the mesh until the next load.
        RebuildMeshCache();
        return;
    }
    for (int j = 0; j < kMaxMeshes; ++j)
        if (m_CachedMeshes[j] == deleted)
        {
            m_CachedMeshes[j] = nullptr;
            m_MeshUsers[j].Unlink();
        }
}

int ParticleSystemRenderer::GetCachedMeshCount() const
{
    int count = 0;
    while (count < kMaxMeshes && m_CachedMeshes[count] != nullptr)
        ++count;
    return count;
}

