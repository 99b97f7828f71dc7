#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Camera/CameraLightCulling.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingJobs.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Filters/Renderer.h"

float GetNodeLODFade(const SceneNode& node, const SceneCullingParameters& parameters)
{
    if (node.lodMask == 0 || parameters.lodData == nullptr || node.lodManagerIndex >= parameters.lodDataCount)
        return 0.0f;
    const LODDataEntry& entry = parameters.lodData[node.lodManagerIndex];
    if (node.lodGroupIndex >= entry.groupCount)
        return 0.0f;
    return GetLODFade(node.lodGroupIndex, node.lodMask, entry.masks, entry.fades);
}

namespace
{
void SyncIfSet(JobFence& fence)
{
    if (fence.group != nullptr)
        SyncFence(fence);
}
} // namespace

void GatherVisibleNodesJob(void* userData)
{
    CameraCullingResults& results = *static_cast<CameraCullingResults*>(userData);
    const SceneCullingParameters& parameters = results.sceneCullingParameters;
    for (int i = 0; i < kCullListCount; ++i)
    {
        const IndexList& visible = results.visibleIndices[i];
        const RendererCullData& list = parameters.renderers[i];
        results.visibleNodes.reserve(results.visibleNodes.size() + size_t(visible.count));
        for (int32_t k = 0; k < visible.count; ++k)
        {
            const SceneNode& node = list.nodes[visible.indices[k]];
            if (node.wantsOnWillRenderObject != 0)
                results.willRenderObjectRenderers.push_back(node.renderer);
            VisibleNode* visibleNode = results.visibleNodes.emplace_back();
            visibleNode->renderer = node.renderer;
            visibleNode->lodFade = GetNodeLODFade(node, parameters);
        }
    }
}

void InvokeOnWillRenderObject(const dynamic_array<BaseRenderer*>& renderers)
{
    if (renderers.empty())
        return;
    RendererScene& scene = GetRendererScene();
    scene.SetPreventAddRemove(true);
    for (BaseRenderer* renderer : renderers)
    {
        // Only renderer components have a game object to tell.
        if (renderer == nullptr || renderer->GetRendererType() == kRendererIntermediate)
            continue;
        MessageData data;
        static_cast<Renderer*>(renderer)->SendMessage(kWillRenderObject, data);
    }
    scene.SetPreventAddRemove(false);
}

void CullScene(SceneCullingParameters& parameters, CameraCullingResults& results)
{
    // The gathering job reads the results' own copy of the parameters.
    if (&parameters != &results.sceneCullingParameters)
        results.sceneCullingParameters = parameters;
    SceneCullingParameters& p = results.sceneCullingParameters;
    p.visibleIndices = results.visibleIndices;

    ScheduleRendererListCulling(results, results.cullingJobs, p, results.visibleIndices);
    const bool queued = GetJobQueue() != nullptr;
    if (queued)
        ScheduleJobDepends(results.gatherJobFence, GatherVisibleNodesJob, &results, results.cullingJobs);

    // Lights are searched on this thread while the renderer-list jobs run.
    if (p.cullLights)
        CullLightsForCamera(p, results);
    else
        results.activeLights.Clear();

    SyncIfSet(results.cullingJobs);
    GetGlobalCallbacks().afterCulling.Invoke(results.visibleIndices, p.renderers);
    if (queued)
        SyncIfSet(results.gatherJobFence);
    else
        GatherVisibleNodesJob(&results);

    InvokeOnWillRenderObject(results.willRenderObjectRenderers);

    // Handlers of "OnWillRenderObject" may have moved their renderers: read the transforms now.
    for (VisibleNode& node : results.visibleNodes)
    {
        if (node.renderer != nullptr)
            node.transformInfo = node.renderer->GetTransformInfo();
    }

    if (p.cullLights)
        SchedulePerObjectLights(results, p.renderingPath);
}

void GetIntermediateRendererCullData(const IntermediateRenderers& renderers, RendererCullData& list)
{
    list.nodes = renderers.GetNodes();
    list.bounds = renderers.GetBounds();
    list.count = int32_t(renderers.GetRendererCount());
}
