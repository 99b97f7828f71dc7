#include "tests/Runtime/Camera/CameraTestSupport.h"
#include <set>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

bool CameraTestObjects::s_CreatedMessageHandlers = false;

namespace
{
constexpr int kHiddenEngineMaterialFlags = 61;

std::set<InstanceID> ExistingMaterials()
{
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    Object::FindInstanceIDsOfType(ClassID(Material), &ids, false);
    return std::set<InstanceID>(ids.begin(), ids.end());
}
} // namespace

void CameraTestObjects::SetUpSuite()
{
    Object::InitializeAllClasses();
    s_CreatedMessageHandlers = GetMessageHandlers() == nullptr;
    if (s_CreatedMessageHandlers)
    {
        CreateMessageHandlers();
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        Camera::InitializeClass();
        Renderer::InitializeClass();
        MeshRenderer::InitializeClass();
        MeshFilter::InitializeClass();
        BuildMessageHandlerTable();
    }
}

void CameraTestObjects::TearDownSuite()
{
    if (s_CreatedMessageHandlers)
        DestroyMessageHandlers();
    s_CreatedMessageHandlers = false;
}

void CameraTestObjects::Begin()
{
    // Renderers join the scene through the operations their class installs.
    Renderer::InitializeClass();
    m_CreatedManager = GetCameraManagerPtr() == nullptr;
    if (m_CreatedManager)
        CreateCameraManager();
    m_PreviousWindow = GetCameraManager().GetWindowRect();
    m_PreviousViewport = GetCameraManager().GetActiveViewport();
    m_PreviousCamera = GetCameraManager().GetCurrentCameraID();
    m_PreviousKeywords = GetGlobalShaderState().keywords;
    m_MaterialsBefore = ExistingMaterials();
    SetWindow(0, 0, 100, 100);
}

void CameraTestObjects::End()
{
    for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
    {
        if (Object* object = Object::IDToPointer(*it))
            DestroyObjectImmediate(object);
    }
    m_GameObjects.clear();
    if (m_CreatedManager)
        DestroyCameraManager();
    else if (CameraManager* manager = GetCameraManagerPtr())
    {
        // Rendering leaves its viewport and camera in the shared manager.
        manager->SetWindowRect(m_PreviousWindow);
        manager->SetActiveViewport(m_PreviousViewport);
        manager->SetCurrentCamera(static_cast<Camera*>(Object::IDToPointer(m_PreviousCamera)));
    }
    m_CreatedManager = false;
    // The render loops make the engine's hidden materials (the blank one) on first use; those
    // made during the test go with it, so the next test meets the state it expects.
    for (InstanceID id : ExistingMaterials())
    {
        Object* material = Object::IDToPointer(id);
        if (m_MaterialsBefore.count(id) == 0 && material != nullptr && material->GetHideFlags() == kHiddenEngineMaterialFlags)
            DestroySingleObject(material);
    }
    // Rendering sets the HDR and colour-space keywords of the shared shader state.
    GetGlobalShaderState().keywords = m_PreviousKeywords;
    Renderer::ProcessUpdateList();
    Renderer::CleanupClass();
}

Camera& CameraTestObjects::NewCamera(const char* name)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents(name, "Transform", "Camera", nullptr);
    m_GameObjects.push_back(object.GetInstanceID());
    return *static_cast<Camera*>(object.GetComponentByClassID(Camera::kClassID));
}

void CameraTestObjects::SetWindow(float x, float y, float width, float height)
{
    GetCameraManager().SetWindowRect(Rectf(x, y, width, height));
}
