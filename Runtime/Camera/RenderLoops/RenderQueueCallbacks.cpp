#include "Runtime/Camera/RenderLoops/RenderQueueCallbacks.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"

RenderQueueCallbacks::RenderQueueCallbacks(const CameraRenderLoop& context, GlobalShaderState& passContext)
    : m_Context(context), m_PassContext(passContext)
{
    CameraManager* manager = GetCameraManagerPtr();
    m_Enabled = manager != nullptr && context.renderFlags == 0 && context.cullResults != nullptr;
    if (!m_Enabled)
        return;
    m_Next = manager->RenderablesBegin();
    m_End = manager->RenderablesEnd();
    // Renderables below the range were drawn by an earlier call.
    while (m_Next != m_End && m_Next->queue < context.queueFirst)
        ++m_Next;
}

void RenderQueueCallbacks::InvokeUpTo(int queue)
{
    while (m_Enabled && m_Next != m_End && m_Next->queue <= queue && m_Next->queue < m_Context.queueLast)
        (m_Next++)->renderable->RenderRenderable(*m_Context.cullResults, m_PassContext);
}

void RenderQueueCallbacks::InvokeRemaining()
{
    while (m_Enabled && m_Next != m_End && m_Next->queue < m_Context.queueLast)
        (m_Next++)->renderable->RenderRenderable(*m_Context.cullResults, m_PassContext);
}
