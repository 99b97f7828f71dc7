#include "PadSceneTestSupport.h"
#include "Game/Input/GUICamera.h"
#include "Game/Input/ScreenInfo.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace inputtest
{
void PadSceneTest::SetUp()
{
    InputTest::SetUp();
    // The lists of active game objects, which finds by tag walk, as start-up makes them.
    if (Orvex::GetActiveGameObjectList(0) == nullptr)
        Object::CallInitializeClassCallbacks();
    m_PreviousDevice = ActiveGraphicsDeviceUnchecked();
    m_Device = new GfxDeviceNull();
    SetActiveGraphicsDevice(m_Device);
    m_OwnsCameras = GetCameraManagerPtr() == nullptr;
    if (m_OwnsCameras)
        CreateCameraManager();
    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 640.0f, float(screenHeight)));
    Physics2DModule::Shutdown();
    Physics2DModule::Initialize();
    m_Physics = static_cast<Physics2DSettings*>(
        Object::Produce(ClassID(Physics2DSettings), 0, kMemManager, ObjectCreationMode::Default));
    m_Physics->Reset();
    SetManagerByIndex(kPhysics2DSettings, m_Physics);
    m_PreviousTags = OptionalManagerByIndex(kTagManager);
    m_Tags = Object::Produce(ClassID(TagManager), 0, kMemManager, ObjectCreationMode::Default);
    m_Tags->Reset();
    static_cast<TagManager*>(m_Tags)->RegisterTag(TagManager::kFirstUserTag, "GUI Camera");
    static_cast<TagManager*>(m_Tags)->RegisterTag(TagManager::kFirstUserTag + 1, "Button");
    SetManagerByIndex(kTagManager, m_Tags);

    Ref<OrvexEngine::GameObject> level = New("Camera");
    level->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, -10.0f));
    mainCamera = level->AddComponent<OrvexEngine::Camera>();
    level->set_tag(ScriptString("MainCamera"));
    Ref<OrvexEngine::GameObject> gui = New("GUI Camera");
    gui->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, -10.0f));
    guiCamera = gui->AddComponent<OrvexEngine::Camera>();
    gui->set_tag(ScriptString("GUI Camera"));
    guiCamera->set_orthographic(true);
    guiCamera->set_orthographicSize(4.8f);
    guiCamera->set_depth(1.0f);
    gui->AddComponent<Game::GUICamera>();
    Game::ScreenInfo::InitCameras();
}

void PadSceneTest::TearDown()
{
    mainCamera = nullptr;
    guiCamera = nullptr;
    Game::ScreenInfo::mainCam = nullptr;
    Game::GUICamera::instance = nullptr;
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        if (Object* object = Object::IDToPointer(*it))
            DestroyObjectImmediate(object);
    m_Made.clear();
    InputTest::TearDown();
    SetManagerByIndex(kPhysics2DSettings, nullptr);
    DestroySingleObject(m_Physics);
    SetManagerByIndex(kTagManager, m_PreviousTags);
    DestroySingleObject(m_Tags);
    Physics2DModule::Shutdown();
    Physics2DModule::DestroyManager();
    if (m_OwnsCameras)
        DestroyCameraManager();
    SetActiveGraphicsDevice(m_PreviousDevice);
    delete m_Device;
    m_Device = nullptr;
}

Ref<OrvexEngine::GameObject> PadSceneTest::New(const char* name)
{
    Ref<OrvexEngine::GameObject> made = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
    m_Made.push_back(made->GetInstanceID());
    return made;
}
} // namespace inputtest
