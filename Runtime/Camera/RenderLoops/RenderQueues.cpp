#include "Runtime/Camera/RenderLoops/RenderQueues.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/GI/FindReplacementSubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
enum
{
    kShadowsOnly = 3, // shadow-casting mode: cast shadows, draw nothing
};

float ViewSpaceZ(const Matrix4x4f& worldToCamera, const Vector3f& p)
{
    return worldToCamera.Get(2, 0) * p.x + worldToCamera.Get(2, 1) * p.y + worldToCamera.Get(2, 2) * p.z +
           worldToCamera.Get(2, 3);
}

uint32_t LightmapIndexBits(int index)
{
    return index < 0 ? 0xFFFFu : uint32_t(index) & 0xFFFFu;
}

int ShaderQueue(const Shader* shader, int subShaderIndex)
{
    const Veltrace::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return 2000;
    return subShaderIndex >= 0 ? parsed->GetSubShaderQueue(subShaderIndex) : parsed->renderQueue;
}
} // namespace

float ComputeOrdinalDistance(const CameraRenderLoop& context, const Vector3f& centre)
{
    if (context.orthographicSort)
        return ViewSpaceZ(context.worldToCamera, centre);
    const Vector3f d = centre - context.cameraPosition;
    return -(d.x * d.x + d.y * d.y + d.z * d.z);
}

void BuildRenderQueues(CameraRenderLoop& context, const VisibleNode* nodes, size_t count, Shader* replacementShader,
                       int replacementTag)
{
    for (size_t n = 0; n < count; ++n)
    {
        const VisibleNode& node = nodes[n];
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || renderer->GetCastShadows() == kShadowsOnly)
            continue;
        // Once per node: every material slot shares the distances.
        const Vector3f& centre = node.transformInfo.worldAABB.m_Center;
        const float distance = ComputeOrdinalDistance(context, centre) - renderer->GetSortingFudge();
        const float viewDepth = -ViewSpaceZ(context.worldToCamera, centre);
        const int materialCount = renderer->GetMaterialCount();
        const uint32_t staticBatchKey = uint32_t(renderer->GetStaticBatchMeshID());
        const uint32_t lightmapIndices = LightmapIndexBits(renderer->GetLightmapIndex()) |
                                         (LightmapIndexBits(renderer->GetLightmapIndexDynamic()) << 16);
        const uint16_t oddNegative = (node.transformInfo.transformType & OddNegativeScale) != 0
                                         ? uint16_t(kSubShaderOddNegativeScaleBit)
                                         : uint16_t(0);
        for (int i = 0; i < materialCount; ++i)
        {
            Material* material = renderer->GetMaterialReference(i).Get();
            // The blank material is made on first use: only an empty slot asks for it.
            if (material == nullptr)
                material = GetBlankMaterial();
            if (material == nullptr)
                continue;
            Shader* shader = material->GetShader();
            int subShader = -1;
            if (replacementShader != nullptr)
            {
                const int tagValue = material->GetTag(replacementTag);
                subShader = FindReplacementSubShader(shader, replacementShader, replacementTag, tagValue);
                if (subShader < 0)
                    continue;
            }
            int queue = material->GetCustomRenderQueue();
            if (queue < 0)
                queue = replacementShader != nullptr ? ShaderQueue(replacementShader, subShader) : ShaderQueue(shader, -1);
            dynamic_array<RenderObjectEntry>& list =
                IsOpaqueRenderQueue(queue) ? context.opaqueObjects : context.transparentObjects;
            RenderObjectEntry* entry = list.emplace_back();
            if (entry == nullptr)
                return;
            entry->material = material;
            entry->queueIndex = int16_t(queue);
            entry->subsetIndex = int16_t(renderer->GetSubsetIndex(i));
            entry->subShaderWord =
                uint16_t((subShader < 0 ? uint32_t(kNoSubShaderIndex) : uint32_t(subShader) & kSubShaderIndexMask) |
                         oddNegative);
            entry->materialIndex = uint16_t(i);
            entry->lightmapIndices = lightmapIndices;
            entry->staticBatchKey = staticBatchKey;
            entry->distance = distance;
            entry->viewDepth = viewDepth;
            entry->node = &node;
            entry->shader = replacementShader != nullptr ? replacementShader : shader;
            entry->distanceSortingOrder = uint16_t(renderer->GetDistanceSortingValue());
            entry->sortingKey = renderer->GetGlobalSortKey();
        }
    }
}
