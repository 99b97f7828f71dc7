#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Modules/IParticleSystem.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
CameraManager* gCameraManager = nullptr;
RenderObjectCallFunction gRenderObjectCall = nullptr;

// The frame's cameras render with their target bound.
constexpr uint32_t kFrameRenderFlags = kRenderFlagSetRenderTarget;

Camera* ResolveCamera(InstanceID id)
{
    return PPtrToCamera(PPtr<Camera>(id));
}

void EraseAll(dynamic_array<InstanceID>& list, InstanceID id)
{
    InstanceID* kept = list.begin();
    for (InstanceID entry : list)
        if (entry != id)
            *kept++ = entry;
    list.resize_uninitialized(size_t(kept - list.begin()));
}

bool Contains(const dynamic_array<InstanceID>& list, InstanceID id)
{
    for (InstanceID entry : list)
        if (entry == id)
            return true;
    return false;
}

// Only the main display is driven on this platform.
bool IsDisplayActive(uint32_t display)
{
    return display == 0;
}

// The frame's cull and render of one camera; a culling callback may disable the camera.
void CullAndRender(Camera* camera)
{
    CameraCullingResults results;
    if (camera == nullptr || !camera->IsAddedToManager())
        return;
    camera->Cull(results);
    if (camera->IsAddedToManager())
        camera->Render(results, GetGlobalShaderState(), kFrameRenderFlags);
}
} // namespace

void SetRenderObjectCallFunction(RenderObjectCallFunction call)
{
    gRenderObjectCall = call;
}

CameraManager::CameraManager()
    : m_CurrentCamera(0), m_OnscreenCameras(kMemRenderer), m_OffscreenCameras(kMemRenderer),
      m_PendingAdditions(kMemRenderer), m_PendingRemovals(kMemRenderer), m_Rendering(false),
      m_WindowRect(0.0f, 0.0f, 128.0f, 128.0f), m_Renderables(kMemRenderer)
{
    m_ActiveViewport = RectInt{0, 0, 128, 128};
}

CameraManager::~CameraManager() = default;

void CameraManager::AddCamera(Camera& camera)
{
    const InstanceID id = camera.GetInstanceID();
    if (m_Rendering)
    {
        EraseAll(m_PendingRemovals, id);
        if (!Contains(m_PendingAdditions, id))
            m_PendingAdditions.push_back(id);
        return;
    }
    AddCameraNow(camera);
}

void CameraManager::AddCameraNow(Camera& camera)
{
    const InstanceID id = camera.GetInstanceID();
    EraseAll(m_PendingAdditions, id);
    EraseAll(m_PendingRemovals, id);
    EraseAll(m_OnscreenCameras, id);
    EraseAll(m_OffscreenCameras, id);

    dynamic_array<InstanceID>& list = camera.GetTargetTexture() != nullptr ? m_OffscreenCameras : m_OnscreenCameras;
    // Before the first deeper camera: equal depths keep the order they were added in.
    const float depth = camera.GetDepth();
    size_t position = list.size();
    for (size_t i = 0; i < list.size(); ++i)
    {
        const Camera* other = ResolveCamera(list[i]);
        if (other != nullptr && other->GetDepth() > depth)
        {
            position = i;
            break;
        }
    }
    list.insert(list.begin() + position, id);
}

void CameraManager::RemoveCamera(Camera& camera)
{
    const InstanceID id = camera.GetInstanceID();
    EraseAll(m_PendingAdditions, id);
    EraseAll(m_PendingRemovals, id);
    if (m_Rendering)
        m_PendingRemovals.push_back(id);
    else
        RemoveCameraNow(id);
    if (m_CurrentCamera != 0 && ResolveCamera(m_CurrentCamera) == &camera)
        m_CurrentCamera = m_OnscreenCameras.empty() ? 0 : m_OnscreenCameras[0];
}

void CameraManager::RemoveCameraNow(InstanceID id)
{
    EraseAll(m_OnscreenCameras, id);
    EraseAll(m_OffscreenCameras, id);
}

void CameraManager::ApplyPendingCameraChanges()
{
    // By ID: a camera destroyed while it was drawn leaves no entry behind.
    dynamic_array<InstanceID> removals(kMemTempAlloc);
    removals.swap(m_PendingRemovals);
    for (InstanceID id : removals)
    {
        RemoveCameraNow(id);
        if (m_CurrentCamera == id)
            m_CurrentCamera = m_OnscreenCameras.empty() ? 0 : m_OnscreenCameras[0];
    }

    dynamic_array<InstanceID> additions(kMemTempAlloc);
    additions.swap(m_PendingAdditions);
    for (InstanceID id : additions)
        if (Camera* camera = ResolveCamera(id))
            AddCameraNow(*camera);
}

void CameraManager::RenderOffscreenCameras()
{
    m_Rendering = true;
    const RectInt savedViewport = m_ActiveViewport;
    for (size_t i = 0; i < m_OffscreenCameras.size(); ++i)
    {
        Camera* camera = ResolveCamera(m_OffscreenCameras[i]);
        m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
        CullAndRender(camera);
    }
    if (ReflectionProbes* probes = GetReflectionProbesPtr())
        probes->Update();
    m_ActiveViewport = savedViewport;
    m_Rendering = false;
    ApplyPendingCameraChanges();
}

void CameraManager::RenderOnscreenCameras()
{
    m_Rendering = true;
    RendererScene& scene = GetRendererScene();
    for (size_t i = 0; i < m_OnscreenCameras.size(); ++i)
    {
        Camera* camera = ResolveCamera(m_OnscreenCameras[i]);
        if (camera != nullptr && !IsDisplayActive(camera->GetTargetDisplay()))
            continue;
        scene.BeginCameraRender();
        m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
        if (camera != nullptr && camera->IsAddedToManager() && camera->GetStereoEnabled())
            camera->StereoRender(kFrameRenderFlags);
        else
            CullAndRender(camera);
        scene.EndCameraRender();
    }
    m_Rendering = false;
    ApplyPendingCameraChanges();
}

void CameraManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (InstanceID id : m_OnscreenCameras)
    {
        Camera* camera = ResolveCamera(id);
        if (camera != nullptr && camera->IsAspectImplicit())
            camera->ResetAspect();
    }
}

Camera* CameraManager::GetCurrentCameraPtr() const
{
    return ResolveCamera(m_CurrentCamera);
}

void CameraManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
}

void CameraManager::AddRenderable(Renderable* renderable, int queue)
{
    size_t position = m_Renderables.size();
    for (size_t i = 0; i < m_Renderables.size(); ++i)
    {
        if (m_Renderables[i].queue > queue)
        {
            position = i;
            break;
        }
    }
    m_Renderables.insert(m_Renderables.begin() + position, RenderableEntry{queue, renderable});
}

void CameraManager::RemoveRenderable(Renderable* renderable)
{
    RenderableEntry* kept = m_Renderables.begin();
    for (const RenderableEntry& entry : m_Renderables)
        if (entry.renderable != renderable)
            *kept++ = entry;
    m_Renderables.resize_uninitialized(size_t(kept - m_Renderables.begin()));
}

void CameraManager::AddRenderObjectNode(Orvex::BehaviourListNode& node)
{
    m_RenderObjectList.PushBack(node);
}

void CameraManager::InvokeOnRenderObject()
{
    if (m_RenderObjectList.Size() == 0 || gRenderObjectCall == nullptr)
        return;
    m_RenderObjectList.Walk([](Orvex::Behaviour& script) { gRenderObjectCall(script); });
}

int CameraManager::GetCameraCount() const
{
    return int(m_OffscreenCameras.size() + m_OnscreenCameras.size());
}

int CameraManager::GetAllCameras(Camera** cameras, int capacity) const
{
    int written = 0;
    for (const dynamic_array<InstanceID>* list : {&m_OnscreenCameras, &m_OffscreenCameras})
        for (InstanceID id : *list)
            if (written < capacity)
                cameras[written++] = ResolveCamera(id);
    for (int i = written; i < capacity; ++i)
        cameras[i] = nullptr;
    return written;
}

void CreateCameraManager()
{
    if (gCameraManager != nullptr)
        return;
    gCameraManager = ORVEX_NEW(CameraManager, kMemRenderer)();
}

void DestroyCameraManager()
{
    if (gCameraManager == nullptr)
        return;
    ORVEX_DELETE(gCameraManager, kMemRenderer);
    gCameraManager = nullptr;
}

CameraManager& GetCameraManager()
{
    return *gCameraManager;
}

CameraManager* GetCameraManagerPtr()
{
    return gCameraManager;
}

void FlushRendererUpdates()
{
    if (IParticleSystem* particles = GetParticlesInterface())
        particles->SyncJobs();
    Renderer::ProcessUpdateList();
}
