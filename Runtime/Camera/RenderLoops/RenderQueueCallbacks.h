#pragma once
// Walks the camera manager's renderables in queue order across one loop call: the loops invoke
// those keyed at most each object's queue before drawing it, and the rest of the range after.
struct CameraCullingResults;
class CameraRenderLoop;
struct GlobalShaderState;
struct RenderableEntry;

class RenderQueueCallbacks
{
public:
    // Disabled without a camera manager or culling results, and when the loop's render flags
    // are set.
    RenderQueueCallbacks(const CameraRenderLoop& context, GlobalShaderState& passContext);
    // Every renderable keyed at most queue (and below the range's end).
    void InvokeUpTo(int queue);
    void InvokeRemaining();

private:
    const CameraRenderLoop& m_Context;
    GlobalShaderState& m_PassContext;
    const RenderableEntry* m_Next = nullptr;
    const RenderableEntry* m_End = nullptr;
    bool m_Enabled = false;
};
