#pragma once
// A camera's scene culling: the renderer-list jobs, the after-culling callbacks, the gathering
// of visible nodes, "OnWillRenderObject" and the fresh transform infos the render loops read.
// Needs a job queue for parallel work; without one every job runs on the calling thread.
#include "Runtime/Core/Containers/dynamic_array.h"

class BaseRenderer;
class IntermediateRenderers;
struct CameraCullingResults;
struct RendererCullData;
struct SceneCullingParameters;
struct SceneNode;

// One cull; parameters are usually results.sceneCullingParameters, with the visible lists sized
// (CameraCullingResults::InitVisibility).
void CullScene(SceneCullingParameters& parameters, CameraCullingResults& results);
// The node's cross-fade between its LOD levels under the parameters' LOD data; 0 outside a
// fading group.
float GetNodeLODFade(const SceneNode& node, const SceneCullingParameters& parameters);
// Worker job: the visible indices of the five lists become visible nodes, in list order.
void GatherVisibleNodesJob(void* results);
// Sends "OnWillRenderObject" with the renderer scene locked against adding and removing.
void InvokeOnWillRenderObject(const dynamic_array<BaseRenderer*>& renderers);

// A renderer list over one-frame renderers (the scene's or a camera's).
void GetIntermediateRendererCullData(const IntermediateRenderers& renderers, RendererCullData& list);
