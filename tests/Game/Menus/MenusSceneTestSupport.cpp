#include "MenusSceneTestSupport.h"
#include "Game/Menus/OverlayController.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/GameObject.h"

namespace menutest
{
ScriptingObject* MenusSceneTest::AddScriptTo(const Ref<OrvexEngine::GameObject>& go, ScriptingClass* klass)
{
    MonoBehaviour& added = AddScript(*static_cast<Orvex::GameObject*>(go->GetCachedPtr()), klass);
    return reinterpret_cast<ScriptingObject*>(added.GetInstance());
}

void MenusSceneTest::SetUp()
{
    PadSceneTest::SetUp();
    Ref<OrvexEngine::GameObject> holder = New("NGUICamera");
    holder->get_transform()->set_position(OrvexEngine::Vector3(3.0f, 2.0f, -10.0f));
    nguiCamera = holder->AddComponent<OrvexEngine::Camera>();
    nguiCamera->set_orthographic(true);
    nguiCamera->set_orthographicSize(1.0f);
    nguiCamera->set_depth(2.0f);
}

void MenusSceneTest::TearDown()
{
    nguiCamera = nullptr;
    Game::OverlayController::Destroy();
    PadSceneTest::TearDown();
}
} // namespace menutest
