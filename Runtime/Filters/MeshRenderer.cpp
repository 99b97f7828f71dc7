#include "Runtime/Filters/MeshRenderer.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/RendererTransfer.h"
#include "Runtime/GfxDevice/BatchRendering.h"
#include "Runtime/GfxDevice/VertexDataView.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(MeshRenderer, &MeshRenderer::InitializeClass, nullptr, nullptr)

namespace
{
void HandleMeshChanged(Object* receiver, int, MessageData*)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshChanged();
}

void HandleMeshDeleted(Object* receiver, int, MessageData*)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshDeleted();
}

// A mesh as the device's batching reads it.
class MeshBatchView : public BatchMesh
{
public:
    explicit MeshBatchView(Mesh& mesh) : m_Mesh(mesh) { mesh.GetVertexBufferInfo(m_View); }

    bool HasVertexData() const override { return m_Mesh.HasVertexData(); }
    const VertexDataView& GetVertexData() const override { return m_View; }
    int GetSubMeshCount() const override { return m_Mesh.GetSubMeshCount(); }
    BatchSubMesh GetSubMesh(int subMesh) const override
    {
        const SubMesh& stored = m_Mesh.GetSubMesh(subMesh);
        BatchSubMesh result;
        result.topology = GfxPrimitiveType(stored.topology);
        result.firstIndex = stored.firstByte / sizeof(uint16_t);
        result.indexCount = stored.indexCount;
        result.firstVertex = stored.firstVertex;
        result.vertexCount = stored.vertexCount;
        return result;
    }
    const uint16_t* GetIndices() const override
    {
        const dynamic_array<uint8_t>& bytes = m_Mesh.GetIndexBuffer();
        return bytes.empty() ? nullptr : reinterpret_cast<const uint16_t*>(bytes.data());
    }
    DrawBuffersRange GetSubMeshForDrawing(int subMesh, int substitution) const override
    {
        return m_Mesh.GetSubMeshForDrawing(subMesh, substitution);
    }
    bool GetMeshBuffers(BatchMeshBuffers& out, uint32_t channelMask, const BatchMesh* additionalStreams) override
    {
        const Mesh* additional =
            additionalStreams != nullptr ? &static_cast<const MeshBatchView*>(additionalStreams)->m_Mesh : nullptr;
        MeshBuffers buffers;
        if (!m_Mesh.GetMeshBuffers(buffers, channelMask, additional, 0))
            return false;
        out.indexBuffer = buffers.indexBuffer;
        out.streamCount = int(buffers.streamCount);
        for (uint32_t i = 0; i < buffers.streamCount; ++i)
            out.streams[i] = buffers.streams[i];
        out.declaration = buffers.vertexDecl;
        out.sharedData = nullptr;
        return true;
    }

private:
    Mesh& m_Mesh;
    VertexDataView m_View;
};

// A draw binds the additional mesh's device buffers, which only an upload of that mesh brings
// up to date (its own buffer requests upload the main mesh only).
Mesh* UploadedAdditionalStreams(Mesh* mesh)
{
    if (mesh != nullptr && (mesh->GetIsReadable() || mesh->GetKeepVertices()))
        mesh->UploadBuffers();
    return mesh;
}

// A node that is not batched: its own matrix, then its submesh.
class MeshNodeDrawer : public BatchNodeDrawer
{
public:
    explicit MeshNodeDrawer(GfxDevice& device) : m_Device(device) {}
    void DrawNode(const BatchRenderNode& node, const BatchMeshBuffers& buffers, const ChannelAssigns& channels) override
    {
        m_Device.SetWorldMatrixAndType(node.worldMatrix, node.transformType);
        const int subMesh = std::clamp(node.subMeshIndex, 0, std::max(node.mesh->GetSubMeshCount() - 1, 0));
        const DrawBuffersRange range = node.mesh->GetSubMeshForDrawing(subMesh, 0);
        m_Device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1,
                             buffers.declaration, channels);
    }

private:
    GfxDevice& m_Device;
};
} // namespace

MeshRenderer::MeshRenderer(MemoryLabel label)
    : Renderer(kRendererMesh, label), m_MeshNode(this), m_CachedMesh(nullptr), m_BatchingVeto(false)
{
}

MeshRenderer::~MeshRenderer()
{
    m_MeshNode.Unlink();
}

void MeshRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyMeshBounds, &HandleMeshChanged, 0);
    RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyMesh, &HandleMeshChanged, 0);
    RegisterMessageHandler(ClassID(MeshRenderer), kDidModifyMeshDelete, &HandleMeshDeleted, ClassID(Mesh));
}

template <class TransferFunction> void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AdditionalVertexStreams, "m_AdditionalVertexStreams", 1);
}

void MeshRenderer::CleanupBeforeDelete()
{
    m_MeshNode.Unlink();
    Super::CleanupBeforeDelete();
}

void MeshRenderer::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_MeshReference = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_MeshReference.Get();
    if (mesh == m_CachedMesh)
        return;
    // A statically batched renderer whose mesh is replaced is no longer batched.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_CachedMesh = mesh;
    TransformChanged();
    m_MeshNode.Unlink();
    if (mesh != nullptr)
        mesh->AddUser(m_MeshNode);
}

void MeshRenderer::OnMeshChanged()
{
    TransformChanged();
}

Mesh* MeshRenderer::GetAdditionalVertexStreams() const
{
    return m_AdditionalVertexStreams.Get();
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    const dynamic_array<uint32_t>& subsets = GetSubsetIndices();
    if (subsets.empty())
    {
        local = m_CachedMesh->GetBounds();
        return;
    }
    const int subMeshCount = m_CachedMesh->GetSubMeshCount();
    auto subMeshBounds = [&](uint32_t subset) {
        // Stored subset indices may name submeshes the mesh does not have.
        return int(subset) < subMeshCount ? m_CachedMesh->GetSubMesh(int(subset)).localAABB : AABB();
    };
    if (GetMaterialCount() == 1)
    {
        local = subMeshBounds(subsets[0]);
        return;
    }
    MinMaxAABB box;
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB part = subMeshBounds(uint32_t(GetSubsetIndex(i)));
        box.Encapsulate(part.m_Center - part.m_Extent);
        box.Encapsulate(part.m_Center + part.m_Extent);
    }
    local = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        if (GfxDevice* device = ActiveGraphicsDevice())
            device->SetShaderProperties(*m_CustomProperties);
    DrawMeshRaw(channels, *m_CachedMesh, subsetIndex, nullptr,
                UploadedAdditionalStreams(GetAdditionalVertexStreams()));
}

void MeshRenderer::RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                               const ChannelAssigns& channels)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || count <= 0)
        return;
    // Views first, all of them, so the nodes' pointers into the array stay valid.
    std::vector<std::unique_ptr<MeshBatchView>> views;
    views.reserve(size_t(count) * 2);
    std::vector<BatchRenderNode> batchNodes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        BatchRenderNode& out = batchNodes[size_t(i)];
        out.worldMatrix = nodes[i].worldMatrix;
        out.transformType = nodes[i].transformType;
        out.subMeshIndex = nodes[i].subsetIndex;
        if (nodes[i].renderer == nullptr || nodes[i].renderer->GetRendererType() != kRendererMesh)
            continue;
        MeshRenderer& renderer = *static_cast<MeshRenderer*>(nodes[i].renderer);
        out.properties = renderer.GetCustomProperties();
        if (renderer.GetCachedMesh() == nullptr)
            continue;
        views.push_back(std::make_unique<MeshBatchView>(*renderer.GetCachedMesh()));
        out.mesh = views.back().get();
        if (Mesh* additional = UploadedAdditionalStreams(renderer.GetAdditionalVertexStreams()))
        {
            views.push_back(std::make_unique<MeshBatchView>(*additional));
            out.additionalStreams = views.back().get();
        }
    }
    MeshNodeDrawer drawer(*device);
    DynamicBatchMeshRenderers(*device, batchNodes.data(), count, channels, dynamicBatching, drawer);
}

int MeshRenderer::GetStaticBatchMeshID() const
{
    return !GetSubsetIndices().empty() && m_CachedMesh != nullptr ? int(m_CachedMesh->GetInstanceID()) : 0;
}

uint32_t MeshRenderer::GetMeshHandle() const
{
    return m_CachedMesh != nullptr ? m_CachedMesh->GetMeshIndex() : 0;
}
