#include "Runtime/Camera/ReplacementRendering.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GI/ApplyObjectMatrix.h"
#include "Runtime/GI/FindReplacementSubShader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

namespace
{
uint32_t TopTenBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits >> 22;
}

float ViewDepth(const Matrix4x4f& view, const VisibleNode& node)
{
    const Vector3f& c = node.transformInfo.worldAABB.m_Center;
    return view[2] * c.x + view[6] * c.y + view[10] * c.z + view[14];
}

const Matrix4x4f& CurrentViewMatrix(Matrix4x4f& storage)
{
    const CameraManager* manager = GetCameraManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    storage = camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::identity;
    return storage;
}

int TagIdentifier(const char* tag)
{
    return tag != nullptr && tag[0] != '\0' ? GetShaderTagID(tag) : -1;
}

int PassCount(Shader* shader, int subShader)
{
    Veltrace::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || subShader < 0 || size_t(subShader) >= parsed->subShaders.size())
        return 0;
    return int(parsed->subShaders[size_t(subShader)]->passes.size());
}

// The forward loop's rule: same sign; non-negative fades in the same 1/16 bucket, negative
// ones within 1e-6.
bool FadesMatch(float a, float b)
{
    const int sa = a > 0.0f ? 1 : (a < 0.0f ? -1 : 0);
    const int sb = b > 0.0f ? 1 : (b < 0.0f ? -1 : 0);
    if (sa != sb)
        return false;
    if (a >= 0.0f)
        return int(a * 16.0f) == int(b * 16.0f);
    return a - b <= 0.000001f && b - a <= 0.000001f;
}
} // namespace

uint32_t MakeReplacementSortKey(int subShaderIndex, uint32_t staticBatchKey, float distance, int materialInstanceID)
{
    return (uint32_t(subShaderIndex & 31) << 27) | ((staticBatchKey & 0xFFu) << 19) | ((TopTenBits(distance) & 0x3FFu) << 9) |
           (((uint32_t(materialInstanceID) >> 1) & 31u) << 4);
}

bool CompareReplacementItems(const ReplacementDrawItem& a, const ReplacementDrawItem& b)
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey;
    if (a.sortKey != b.sortKey)
        return a.sortKey < b.sortKey;
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

void AddShaderReplacementItem(dynamic_array<ReplacementDrawItem>& items, const VisibleNode& node, int materialIndex,
                              Material* material, Shader* replacementShader, int tag, float distance,
                              uint32_t staticBatchKey)
{
    const int tagValue = material != nullptr ? material->GetTag(tag) : -1;
    if (material == nullptr)
        material = GetBlankMaterial();
    if (material == nullptr)
        return;
    const int subShader = FindReplacementSubShader(material->GetShader(), replacementShader, tag, tagValue);
    if (subShader < 0)
        return;
    ReplacementDrawItem item;
    item.sortKey = MakeReplacementSortKey(subShader, staticBatchKey, distance, int(material->GetInstanceID()));
    item.subShaderIndex = subShader;
    item.material = material;
    item.node = &node;
    item.shader = replacementShader;
    item.materialIndex = materialIndex;
    item.sortingKey = node.renderer->GetGlobalSortKey();
    item.distanceSortingOrder = uint16_t(node.renderer->GetDistanceSortingValue());
    items.push_back(item);
}

void AddDepthPassItem(dynamic_array<ReplacementDrawItem>& items, const VisibleNode& node, int materialIndex,
                      Material* material, Shader* replacementShader, int tag, float distance,
                      uint32_t staticBatchKey)
{
    if (material == nullptr || material->GetActualRenderQueue() > kGeometryQueueMax)
        return;
    Shader* own = material->GetShader();
    if (own == nullptr)
        return;
    const int tagValue = material->GetTag(tag);
    const int subShader = FindReplacementSubShader(own, replacementShader, tag, tagValue);
    if (subShader < 0)
        return;
    Shader* shader = replacementShader != nullptr ? replacementShader : own;
    int passIndex = -1;
    if (shader->GetShadowCasterPass(subShader, passIndex) == nullptr)
        return;
    ReplacementDrawItem item;
    item.sortKey = MakeReplacementSortKey(subShader, staticBatchKey, distance, int(material->GetInstanceID()));
    item.subShaderIndex = subShader;
    item.material = material;
    item.node = &node;
    item.shader = shader;
    item.materialIndex = materialIndex;
    item.sortingKey = node.renderer->GetGlobalSortKey();
    item.distanceSortingOrder = 0;
    items.push_back(item);
}

void DrawShaderReplacementItems(const Matrix4x4f& view, dynamic_array<ReplacementDrawItem>& items,
                                GlobalShaderState& passContext)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    std::sort(items.begin(), items.end(), CompareReplacementItems);
    device->SetViewMatrix(view);
    for (const ReplacementDrawItem& item : items)
    {
        BaseRenderer& renderer = *item.node->renderer;
        SetLODFade(*device, passContext, item.node->lodFade);
        const int passes = PassCount(item.shader, item.subShaderIndex);
        for (int p = 0; p < passes; ++p)
        {
            const ChannelAssigns* binding =
                item.material->SetPassWithShader(p, item.shader, passContext, item.subShaderIndex);
            if (binding == nullptr)
                continue;
            ApplyObjectMatrix(*device, item.node->transformInfo);
            renderer.Render(renderer.GetSubsetIndex(item.materialIndex), *binding);
        }
    }
}

void DrawDepthPassItems(const Matrix4x4f& view, dynamic_array<ReplacementDrawItem>& items, bool force,
                        GlobalShaderState& passContext)
{
    (void)force;
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    std::sort(items.begin(), items.end(),
              [](const ReplacementDrawItem& a, const ReplacementDrawItem& b) { return a.sortKey < b.sortKey; });
    device->SetViewMatrix(view);
    SetShadowKeywords(passContext, 1, 1, false, true);
    RenderObjectBatcher batcher(nullptr);
    const ChannelAssigns* binding = nullptr;
    bool havePrevious = false;
    const ReplacementDrawItem* previous = nullptr;
    for (const ReplacementDrawItem& item : items)
    {
        BaseRenderer& renderer = *item.node->renderer;
        const bool same = havePrevious && FadesMatch(item.node->lodFade, previous->node->lodFade) &&
                          item.material == previous->material && item.shader == previous->shader &&
                          item.subShaderIndex == previous->subShaderIndex &&
                          renderer.GetCustomProperties() == previous->node->renderer->GetCustomProperties();
        if (!same)
        {
            batcher.Flush();
            SetLODFade(*device, passContext, item.node->lodFade);
            binding = item.material->SetShadowCasterPassWithShader(item.shader, passContext, item.subShaderIndex);
            havePrevious = true;
        }
        previous = &item;
        if (binding != nullptr)
            batcher.Add(renderer, *item.node, renderer.GetSubsetIndex(item.materialIndex), *binding);
    }
    batcher.Flush();
}

void RenderSceneShaderReplacement(const dynamic_array<VisibleNode>& nodes, Shader* replacementShader, const char* tag,
                                  GlobalShaderState& passContext)
{
    Matrix4x4f view;
    CurrentViewMatrix(view);
    const int tagID = TagIdentifier(tag);
    dynamic_array<ReplacementDrawItem> items(kMemTempAlloc);
    items.reserve(nodes.size() / 4);
    for (const VisibleNode& node : nodes)
    {
        if (node.renderer == nullptr)
            continue;
        const float distance = ViewDepth(view, node);
        const int count = node.renderer->GetMaterialCount();
        for (int m = 0; m < count; ++m)
            AddShaderReplacementItem(items, node, m, node.renderer->GetMaterialReference(m).Get(), replacementShader,
                                     tagID, distance, uint32_t(node.renderer->GetStaticBatchMeshID()));
    }
    DrawShaderReplacementItems(view, items, passContext);
}

void RenderQueueShaderReplacement(const dynamic_array<RenderObjectEntry>& queue, Shader* replacementShader,
                                  const char* tag, GlobalShaderState& passContext)
{
    Matrix4x4f view;
    CurrentViewMatrix(view);
    const int tagID = TagIdentifier(tag);
    dynamic_array<ReplacementDrawItem> items(kMemTempAlloc);
    items.reserve(queue.size() / 4);
    for (const RenderObjectEntry& entry : queue)
    {
        if (entry.node == nullptr || entry.node->renderer == nullptr)
            continue;
        Material* material = entry.node->renderer->GetMaterialReference(entry.materialIndex).Get();
        AddShaderReplacementItem(items, *entry.node, entry.materialIndex, material, replacementShader, tagID,
                                 entry.distance, entry.staticBatchKey);
    }
    DrawShaderReplacementItems(view, items, passContext);
}

void RenderSceneDepthPass(const dynamic_array<VisibleNode>& nodes, Shader* replacementShader, int replacementTag,
                          bool force, GlobalShaderState& passContext, const Camera& camera)
{
    const Matrix4x4f& view = camera.GetWorldToCameraMatrix();
    dynamic_array<ReplacementDrawItem> items(kMemTempAlloc);
    items.reserve(nodes.size() / 2);
    for (const VisibleNode& node : nodes)
    {
        // Shadows-only renderers draw into shadow maps, never into the camera's depth.
        if (node.renderer == nullptr || node.renderer->GetCastShadows() == 3)
            continue;
        const float distance = ViewDepth(view, node);
        const int count = node.renderer->GetMaterialCount();
        for (int m = 0; m < count; ++m)
            AddDepthPassItem(items, node, m, node.renderer->GetMaterialReference(m).Get(), replacementShader,
                             replacementTag, distance, uint32_t(node.renderer->GetStaticBatchMeshID()));
    }
    DrawDepthPassItems(view, items, force, passContext);
}

void RenderQueueDepthPass(const dynamic_array<RenderObjectEntry>& queue, Shader* replacementShader,
                          int replacementTag, bool force, GlobalShaderState& passContext)
{
    Matrix4x4f view;
    CurrentViewMatrix(view);
    dynamic_array<ReplacementDrawItem> items(kMemTempAlloc);
    items.reserve(queue.size() / 2);
    for (const RenderObjectEntry& entry : queue)
    {
        if (entry.node == nullptr || entry.node->renderer == nullptr)
            continue;
        Material* material = entry.node->renderer->GetMaterialReference(entry.materialIndex).Get();
        AddDepthPassItem(items, *entry.node, entry.materialIndex, material, replacementShader, replacementTag,
                         entry.distance, entry.staticBatchKey);
    }
    DrawDepthPassItems(view, items, force, passContext);
}
