#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Rect.h"

bool CameraTestObjects::s_CreatedMessageHandlers = false;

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
    m_CreatedManager = GetCameraManagerPtr() == nullptr;
    if (m_CreatedManager)
        CreateCameraManager();
    SetWindow(0, 0, 100, 100);
}

void CameraTestObjects::End()
{
    for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
        DestroyObjectImmediate(*it);
    m_GameObjects.clear();
    if (m_CreatedManager)
        DestroyCameraManager();
    m_CreatedManager = false;
}

Camera& CameraTestObjects::NewCamera(const char* name)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents(name, "Transform", "Camera", nullptr);
    m_GameObjects.push_back(&object);
    return *static_cast<Camera*>(object.GetComponentByClassID(Camera::kClassID));
}

void CameraTestObjects::SetWindow(float x, float y, float width, float height)
{
    GetCameraManager().SetWindowRect(Rectf(x, y, width, height));
}
