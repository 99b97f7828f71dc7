#include "Runtime/Filters/SpriteRenderer.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/RendererTransfer.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(SpriteRenderer, &SpriteRenderer::InitializeClass, nullptr,
                                          &SpriteRenderer::CleanupClass)

namespace
{
constexpr uint32_t kSpriteSourceVertexBytes = 20;

// The tint as stored: a "ColorRGBA" of four floats.
struct StoredTint
{
    ColorRGBAf& color;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(color.r, "r");
        transfer.Transfer(color.g, "g");
        transfer.Transfer(color.b, "b");
        transfer.Transfer(color.a, "a");
    }
};
// By reference: the built-in resources may go before the renderers do.
PPtr<Material> gDefaultSpriteMaterial;

void LoadDefaultSpriteMaterial()
{
    gDefaultSpriteMaterial =
        PPtr<Material>(GetBuiltinResourceManager().GetResource<Material>("Sprites-Default.mat"));
}

float GammaToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
}

uint8_t ToByte(float c)
{
    // A stored NaN passes any clamp; it tints as 0.
    if (!(c > 0.0f))
        return 0;
    return uint8_t(std::min(c, 1.0f) * 255.0f + 0.5f);
}

int32_t MainTexName()
{
    static const int32_t name = PropertyNameToIndex("_MainTex");
    return name;
}

int32_t MainTexTexelSizeName()
{
    static const int32_t name = PropertyNameToIndex("_MainTex_TexelSize");
    return name;
}

struct SpriteDrawSetup
{
    uint32_t channelMask;
    uint32_t stride;
    bool withNormal;
    bool withTangent;
    VertexDeclaration* declaration;
};

SpriteDrawSetup MakeDrawSetup(const ChannelAssigns& channels)
{
    SpriteDrawSetup setup;
    setup.channelMask = GetSpriteVertexChannelMask(channels.GetSourceMap());
    setup.withNormal = (setup.channelMask & (1u << kShaderChannelNormal)) != 0;
    setup.withTangent = setup.withNormal && (setup.channelMask & (1u << kShaderChannelTangent)) != 0;
    if (!setup.withTangent)
        setup.channelMask &= ~(1u << kShaderChannelTangent);
    setup.stride = GetSpriteBatchVertexSize(setup.withNormal, setup.withTangent);
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetFormatForChannelMask(setup.channelMask);
    setup.declaration = format != nullptr ? format->GetVertexDeclaration(setup.channelMask, nullptr) : nullptr;
    return setup;
}

Sprite* ResolveSprite(const BaseRenderer* renderer)
{
    if (renderer == nullptr || renderer->GetRendererType() != kRendererSprite)
        return nullptr;
    return static_cast<const SpriteRenderer*>(renderer)->GetSprite().Get();
}
} // namespace

ColorRGBA32 ComputeSpriteTintBytes(const ColorRGBAf& color, bool linear)
{
    float r = color.r, g = color.g, b = color.b;
    if (linear)
    {
        r = GammaToLinear(r);
        g = GammaToLinear(g);
        b = GammaToLinear(b);
    }
    return ColorRGBA32(ToByte(r), ToByte(g), ToByte(b), ToByte(color.a));
}

int SplitSpriteBatches(const uint32_t* indexCounts, const uint32_t* vertexCounts, int count,
                       dynamic_array<SpriteBatchRange>& batches)
{
    SpriteBatchRange current = {0, 0, 0, 0};
    for (int i = 0; i < count;)
    {
        if (current.indices + indexCounts[i] <= kSpriteBatchMaxIndices)
        {
            if (current.count == 0)
                current.first = i;
            ++current.count;
            current.indices += indexCounts[i];
            current.vertices += vertexCounts[i];
            ++i;
        }
        else if (current.count == 0)
        {
            batches.push_back({i, 1, indexCounts[i], vertexCounts[i]});
            ++i;
        }
        else
        {
            batches.push_back(current);
            current = {i, 0, 0, 0};
        }
    }
    if (current.indices > 0)
        batches.push_back(current);
    return int(batches.size());
}

namespace
{
// What a rectangle transform added beside a sprite renderer fits itself to.
bool QuerySpriteOfRenderer(Orvex::Component& renderer, RectTransformSpriteInfo& info)
{
    if (renderer.GetClassID() != ClassID(SpriteRenderer))
        return false;
    const Sprite* sprite = static_cast<SpriteRenderer&>(renderer).GetSprite().Get();
    if (sprite == nullptr)
        return false;
    const Rectf& rect = sprite->GetRect();
    const AABB bounds = sprite->GetBounds(Vector2f(0.0f, 0.0f));
    info.rectSize = Vector2f(rect.width, rect.height);
    info.pixelsPerUnit = sprite->GetPixelsToUnits();
    info.boundsCenter = Vector2f(bounds.m_Center.x, bounds.m_Center.y);
    info.boundsExtents = Vector2f(bounds.m_Extent.x, bounds.m_Extent.y);
    return true;
}
} // namespace

Material* GetDefaultSpriteMaterial()
{
    return gDefaultSpriteMaterial.Get();
}

SpriteRenderer::SpriteRenderer(MemoryLabel label)
    : Renderer(kRendererSprite, label), m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_ReportedBadIndices(false)
{
    m_CastShadows = 0;
    m_ReceiveShadows = false;
}

SpriteRenderer::~SpriteRenderer() {}

void SpriteRenderer::InitializeClass()
{
    // The built-in resources are readable once the engine has started.
    GetGlobalCallbacks().initializedEngineGraphics.Register(&LoadDefaultSpriteMaterial);
    SetSpriteRendererSpriteQuery(&QuerySpriteOfRenderer);
}

void SpriteRenderer::CleanupClass()
{
    GetGlobalCallbacks().initializedEngineGraphics.Unregister(&LoadDefaultSpriteMaterial);
    SetSpriteRendererSpriteQuery(nullptr);
    gDefaultSpriteMaterial = PPtr<Material>();
}

template <class TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    StoredTint tint{m_Color};
    transfer.Transfer(tint, "m_Color");
    transfer.Align();
}

void SpriteRenderer::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    BoundsChanged();
    m_ReportedBadIndices = false;
    UpdateTextureProperties();
}

void SpriteRenderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
    SetMaterial(PPtr<Material>(GetDefaultSpriteMaterial()), 0);
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite)
{
    if (sprite == m_Sprite)
        return;
    m_Sprite = sprite;
    m_ReportedBadIndices = false;
    BoundsChanged();
    UpdateTextureProperties();
}

void SpriteRenderer::UpdateTextureProperties()
{
    Sprite* sprite = m_Sprite.Get();
    if (sprite == nullptr)
        return;
    ShaderPropertyBlock& properties = GetOrCreateCustomProperties();
    Texture2D* texture = sprite->GetRenderData().texture.Get();
    properties.SetTexture(MainTexName(), kTexDim2D, texture != nullptr ? texture->GetTextureID() : TextureID(0));
    if (texture != nullptr)
        properties.SetVector(MainTexTexelSizeName(), texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                             float(texture->GetDataWidth()), float(texture->GetDataHeight()));
    else
        properties.SetVector(MainTexTexelSizeName(), 0.0f, 0.0f, 0.0f, 0.0f);
    properties.ComputeHash();
}

void SpriteRenderer::UpdateTransformInfo()
{
    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransformPtr() : nullptr;
    if (m_TransformDirty)
    {
        TransformType type = NoScale;
        if (transform != nullptr)
            type = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
            m_TransformInfo.worldMatrix = Matrix4x4f::identity;
        // Sprites are always drawn as scaled: their normals come from the matrix.
        m_TransformInfo.transformType = TransformType((uint32_t(type) & ~7u) | 2u);
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    const AABB& local = m_TransformInfo.localAABB;
    MinMaxAABB box(local.m_Center - local.m_Extent, local.m_Center + local.m_Extent);
    MinMaxAABB world;
    TransformAABBCornersToMinMax(box, m_TransformInfo.worldMatrix, world);
    m_TransformInfo.worldAABB = AABB((world.m_Min + world.m_Max) * 0.5f, (world.m_Max - world.m_Min) * 0.5f);
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = m_Sprite.Get();
    m_TransformInfo.localAABB =
        sprite != nullptr ? sprite->GetBounds(Vector2f(0.0f, 0.0f)) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

bool SpriteRenderer::GetRenderCounts(uint32_t& indexCount, uint32_t& vertexCount)
{
    indexCount = vertexCount = 0;
    Sprite* sprite = m_Sprite.Get();
    if (sprite == nullptr)
        return false;
    const SpriteRenderData& data = sprite->GetRenderData();
    const uint32_t vertices = uint32_t(data.vertices.size() * sizeof(SpriteVertex) / kSpriteSourceVertexBytes);
    const uint32_t indices = uint32_t(data.indices.size());
    if (vertices == 0 || indices == 0)
        return false;
    // Stored indices come from outside: one past the vertices would make the device read
    // beyond the chunk it was given.
    for (uint16_t index : data.indices)
    {
        if (index >= vertices)
        {
            if (!m_ReportedBadIndices)
            {
                m_ReportedBadIndices = true;
                ErrorStringObject("Sprite indices reference vertices the sprite does not have; it is not drawn", this);
            }
            return false;
        }
    }
    indexCount = indices;
    vertexCount = vertices;
    return true;
}

ColorRGBA32 SpriteRenderer::GetVertexColor() const
{
    return ComputeSpriteTintBytes(m_Color, IsLinearColorSpaceActive());
}

void SpriteRenderer::Render(int, const ChannelAssigns& channels)
{
    GfxDevice* device = ActiveGraphicsDevice();
    Sprite* sprite = m_Sprite.Get();
    uint32_t indexCount = 0, vertexCount = 0;
    if (device == nullptr || sprite == nullptr || !GetRenderCounts(indexCount, vertexCount))
        return;
    const SpriteDrawSetup setup = MakeDrawSetup(channels);
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    if (!vbo.GetChunk(setup.stride, vertexCount, indexCount, kPrimitiveTriangles, &vertices, &indices))
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    TransformSpriteVerticesForBatch(vertices, Matrix4x4f::identity, size_t(vertexCount) * kSpriteSourceVertexBytes,
                                    data.vertices.data(), GetVertexColor(), setup.withNormal, setup.withTangent);
    std::memcpy(indices, data.indices.data(), size_t(indexCount) * sizeof(uint16_t));
    vbo.ReleaseChunk(vertexCount, indexCount);
    if (m_CustomProperties != nullptr)
        device->SetShaderProperties(*m_CustomProperties);
    vbo.DrawChunk(channels, setup.declaration);
}

void SpriteRenderer::RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                                 const ChannelAssigns& channels)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    if (!dynamicBatching)
    {
        for (int i = 0; i < count; ++i)
            if (ResolveSprite(nodes[i].renderer) != nullptr)
            {
                device->SetWorldMatrixAndType(nodes[i].worldMatrix, nodes[i].transformType);
                nodes[i].renderer->Render(nodes[i].subsetIndex, channels);
            }
        return;
    }
    dynamic_array<int> drawable(kMemTempAlloc);
    dynamic_array<uint32_t> indexCounts(kMemTempAlloc), vertexCounts(kMemTempAlloc);
    for (int i = 0; i < count; ++i)
    {
        if (ResolveSprite(nodes[i].renderer) == nullptr)
            continue;
        uint32_t indices = 0, vertices = 0;
        if (!static_cast<SpriteRenderer*>(nodes[i].renderer)->GetRenderCounts(indices, vertices))
            continue;
        drawable.push_back(i);
        indexCounts.push_back(indices);
        vertexCounts.push_back(vertices);
    }
    dynamic_array<SpriteBatchRange> batches(kMemTempAlloc);
    SplitSpriteBatches(indexCounts.data(), vertexCounts.data(), int(drawable.size()), batches);
    const SpriteDrawSetup setup = MakeDrawSetup(channels);
    for (const SpriteBatchRange& batch : batches)
    {
        if (batch.indices == 0 || batch.vertices == 0)
            continue;
        SpriteRenderer& first = *static_cast<SpriteRenderer*>(nodes[drawable[size_t(batch.first)]].renderer);
        if (first.GetCustomProperties() != nullptr)
            device->SetShaderProperties(*first.GetCustomProperties());
        device->BeginDynamicBatching(channels, setup.channelMask, setup.stride, setup.declaration, batch.vertices,
                                     batch.indices, kPrimitiveTriangles);
        const uint32_t fence = device->GetNextCPUFence();
        for (int k = batch.first; k < batch.first + batch.count; ++k)
        {
            const RendererBatchNode& node = nodes[drawable[size_t(k)]];
            SpriteRenderer& renderer = *static_cast<SpriteRenderer*>(node.renderer);
            Sprite* sprite = renderer.GetSprite().Get();
            const SpriteRenderData& data = sprite->GetRenderData();
            sprite->SetRenderFence(fence);
            device->DynamicBatchSprite(node.worldMatrix, reinterpret_cast<const SpriteBatchVertex*>(data.vertices.data()),
                                       vertexCounts[size_t(k)], data.indices.data(), indexCounts[size_t(k)],
                                       renderer.GetVertexColor());
        }
        device->EndDynamicBatching(NoScale);
        device->InsertCPUFence();
    }
}
