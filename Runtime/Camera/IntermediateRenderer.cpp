#include "Runtime/Camera/IntermediateRenderer.h"
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

namespace
{
constexpr int kPoolBubbleSize = 65536;
constexpr float kMatrixEpsilon = 0.00001f;

// The pools are shared by every thread that makes one-frame renderers; MemoryPool takes no
// lock of its own.
struct LockedPool
{
    LockedPool(const char* name, int blockSize) : pool(true, name, blockSize, kPoolBubbleSize, kMemRenderer) {}
    void* Allocate()
    {
        Mutex::AutoLock lock(mutex);
        void* block = pool.Allocate();
        if (block != nullptr)
            ++inUse;
        return block;
    }
    void Deallocate(void* block)
    {
        Mutex::AutoLock lock(mutex);
        if (block != nullptr)
            --inUse;
        pool.Deallocate(block);
    }
    Mutex mutex;
    MemoryPool pool;
    int inUse = 0;
};

LockedPool& MeshPool()
{
    static LockedPool pool("MeshIntermediateRenderer", int(sizeof(MeshIntermediateRenderer)));
    return pool;
}

LockedPool& SortedMeshPool()
{
    static LockedPool pool("MeshIntermediateRendererWithDistanceSortingOrder",
                           int(sizeof(MeshIntermediateRendererWithDistanceSortingOrder)));
    return pool;
}

IntermediateRenderers* gSceneList = nullptr;
} // namespace

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate), m_Layer(0) {}

IntermediateRenderer::~IntermediateRenderer()
{
    m_IsVisibleInScene = false;
    if (m_CustomProperties != nullptr)
        ORVEX_DELETE(m_CustomProperties, kMemRenderer);
    m_CustomProperties = nullptr;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    m_Layer = layer >= 0 && layer <= 31 ? uint32_t(layer) : 0u;
    m_CastShadows = castShadows ? 1 : 0;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    m_TransformInfo.transformType = ComputeTransformTypeOfMatrix(matrix, kMatrixEpsilon);
    m_TransformInfo.localAABB = localBounds;
    TransformAABB(localBounds, matrix, m_TransformInfo.worldAABB);
    RendererBecameVisible();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

ShaderPropertyBlock& IntermediateRenderer::GetOrCreateCustomProperties()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = ORVEX_NEW(ShaderPropertyBlock, kMemRenderer)();
    return *m_CustomProperties;
}

MeshIntermediateRenderer::MeshIntermediateRenderer() : m_Mesh(nullptr), m_SubMeshIndex(0) {}

MeshIntermediateRenderer::~MeshIntermediateRenderer()
{
    Unlink();
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          PPtr<Material> material, int layer, bool castShadows,
                                          bool receiveShadows, int subMesh)
{
    m_Mesh = mesh;
    if (mesh != nullptr)
    {
        mesh->AddOneFrameUser(*this);
        if (subMesh < 0 || subMesh >= mesh->GetSubMeshCount())
            subMesh = 0;
    }
    m_SubMeshIndex = subMesh;
    IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Destroy()
{
    this->~MeshIntermediateRenderer();
    MeshPool().Deallocate(this);
}

void MeshIntermediateRenderer::Render(int, const ChannelAssigns& channels)
{
    if (m_Mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        if (GfxDevice* device = ActiveGraphicsDevice())
            device->SetShaderProperties(*m_CustomProperties);
    DrawMeshRaw(channels, *m_Mesh, m_SubMeshIndex, nullptr, nullptr);
}

MeshIntermediateRendererWithDistanceSortingOrder::MeshIntermediateRendererWithDistanceSortingOrder(
    int16_t distanceSortingOrder)
    : m_DistanceSortingOrder(distanceSortingOrder)
{
}

void MeshIntermediateRendererWithDistanceSortingOrder::Destroy()
{
    this->~MeshIntermediateRendererWithDistanceSortingOrder();
    SortedMeshPool().Deallocate(this);
}

IntermediateRenderers::IntermediateRenderers() : m_Nodes(kMemDynamicArray), m_Bounds(kMemDynamicArray) {}

IntermediateRenderers::~IntermediateRenderers()
{
    Clear(0);
}

void IntermediateRenderers::Add(IntermediateRenderer* renderer)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    node.staticIndex = -1;
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRenderers::Clear(size_t first)
{
    if (first >= m_Nodes.size())
        return;
    for (size_t i = first; i < m_Nodes.size(); ++i)
        static_cast<IntermediateRenderer*>(m_Nodes[i].renderer)->Destroy();
    m_Nodes.resize_uninitialized(first);
    m_Bounds.resize_uninitialized(first);
}

IntermediateRenderers& GetSceneIntermediateRenderers()
{
    if (gSceneList == nullptr)
        gSceneList = ORVEX_NEW(IntermediateRenderers, kMemRenderer)();
    return *gSceneList;
}

void CleanupSceneIntermediateRenderers()
{
    if (gSceneList != nullptr)
        ORVEX_DELETE(gSceneList, kMemRenderer);
    gSceneList = nullptr;
}

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                      int16_t distanceSortingOrder, const AABB& localBounds,
                                                      PPtr<Material> material, int layer, bool castShadows,
                                                      bool receiveShadows, int subMesh, IntermediateRenderers* list)
{
    void* block = SortedMeshPool().Allocate();
    if (block == nullptr)
        return nullptr;
    auto* renderer = new (block) MeshIntermediateRendererWithDistanceSortingOrder(distanceSortingOrder);
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMesh);
    (list != nullptr ? *list : GetSceneIntermediateRenderers()).Add(renderer);
    return renderer;
}

int GetIntermediateRendererBlocksInUse()
{
    return MeshPool().inUse + SortedMeshPool().inUse;
}
