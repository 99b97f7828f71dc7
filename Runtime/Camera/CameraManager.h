#pragma once
// The engine-wide registry of cameras and the frame's camera order: every camera rendering
// into a texture in ascending depth, then the reflection-probe update, then every screen
// camera in ascending depth (equal depths in the order the cameras were added). Cameras
// added or removed while a list is drawn take effect when that list is done. It also holds
// the window rect screen cameras divide, the viewport of the screen camera being set up, the
// current camera, the renderables the render loops draw at a fixed queue and the script
// components called after each camera's scene. Main thread only.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Camera;
struct CameraCullingResults;
struct GlobalShaderState;

// Something the render loops draw when they reach its render queue.
class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(const CameraCullingResults& cullResults, GlobalShaderState& shaderState) = 0;
};

struct RenderableEntry
{
    int queue;
    Renderable* renderable;
};

// Calls a script component's OnRenderObject; installed by the script host, which sits above.
typedef void (*RenderObjectCallFunction)(Orvex::Behaviour& scriptComponent);
void SetRenderObjectCallFunction(RenderObjectCallFunction call);

class CameraManager
{
public:
    CameraManager();
    ~CameraManager();
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // Once per frame, in this order.
    void RenderOffscreenCameras();
    void RenderOnscreenCameras();

    // Stores the rect; every screen camera with an implicit aspect recomputes it.
    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }

    // Written by each camera's setup; the off-screen pass restores it afterwards.
    const RectInt& GetActiveViewport() const { return m_ActiveViewport; }
    void SetActiveViewport(const RectInt& viewport) { m_ActiveViewport = viewport; }

    // The camera being drawn or last drawn; null when none or destroyed.
    Camera* GetCurrentCameraPtr() const;
    InstanceID GetCurrentCameraID() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera);

    // A new entry goes after the entries of an equal queue.
    void AddRenderable(Renderable* renderable, int queue);
    // Erases every entry of the renderable.
    void RemoveRenderable(Renderable* renderable);
    // Ascending queue order.
    const RenderableEntry* RenderablesBegin() const { return m_Renderables.begin(); }
    const RenderableEntry* RenderablesEnd() const { return m_Renderables.end(); }

    // A script component's render-object node joins the list that InvokeOnRenderObject calls.
    void AddRenderObjectNode(Orvex::BehaviourListNode& node);
    // Calls OnRenderObject on every listed script component, in list order; one that leaves
    // during the pass is not called later in it, one that joins waits for the next pass.
    void InvokeOnRenderObject();

    // The scripting counts: off-screen plus on-screen cameras, and the cameras themselves,
    // on-screen first; entries of destroyed cameras are null.
    int GetCameraCount() const;
    // Fills at most capacity slots, the rest of them null; answers the count written.
    int GetAllCameras(Camera** cameras, int capacity) const;

    // The lists as drawn, by instance ID.
    const dynamic_array<InstanceID>& GetOnscreenCameraIDs() const { return m_OnscreenCameras; }
    const dynamic_array<InstanceID>& GetOffscreenCameraIDs() const { return m_OffscreenCameras; }
    bool IsRendering() const { return m_Rendering; }

private:
    void AddCameraNow(Camera& camera);
    void RemoveCameraNow(InstanceID id);
    void ApplyPendingCameraChanges();

    InstanceID m_CurrentCamera;
    dynamic_array<InstanceID> m_OnscreenCameras;
    dynamic_array<InstanceID> m_OffscreenCameras;
    dynamic_array<InstanceID> m_PendingAdditions;
    dynamic_array<InstanceID> m_PendingRemovals;
    bool m_Rendering;
    Rectf m_WindowRect;
    RectInt m_ActiveViewport;
    dynamic_array<RenderableEntry> m_Renderables;
    Orvex::BehaviourList m_RenderObjectList;
};

// Created and destroyed with the graphics-settings class (its start-up and shutdown
// callbacks), so the manager lives from engine start-up to shutdown.
void CreateCameraManager();
void DestroyCameraManager();
CameraManager& GetCameraManager();
// Null before creation and after destruction.
CameraManager* GetCameraManagerPtr();

// Waits for the frame's particle jobs when the particle module is present, then updates
// every renderer queued for a transform or bounds update.
void FlushRendererUpdates();
