#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/OverlayController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

using Game::OverlayController;

namespace menutest
{
namespace
{
class OverlayTest : public MenusSceneTest
{
};

TEST_F(OverlayTest, BeforeAnyAwakeTheOverlayIsFoundOnTheGameControllersObject)
{
    Game::GameController& controller = StartController();
    Ref<OrvexEngine::GameObject> holder = controller.get_gameObject();
    Ref<OrvexEngine::SpriteRenderer> overlay = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OverlayController> component = holder->AddComponent<OverlayController>();
    // As if it had not woken yet.
    OverlayController::instance = nullptr;
    OverlayController::SetOverlayEnabled(false);
    EXPECT_EQ(OverlayController::instance.Get(), component.Get());
    EXPECT_FALSE(overlay->get_enabled());
    OverlayController::Destroy();
    EXPECT_FALSE(OverlayController::instance);
    OverlayController::SetOverlayEnabled(true);
    EXPECT_EQ(OverlayController::instance.Get(), component.Get());
    EXPECT_TRUE(overlay->get_enabled());
}

TEST_F(OverlayTest, AnAwakeControllerRegistersItself)
{
    Ref<OrvexEngine::GameObject> popupLayer = New("Overlay");
    Ref<OrvexEngine::SpriteRenderer> overlay = popupLayer->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OverlayController> component = popupLayer->AddComponent<OverlayController>();
    EXPECT_EQ(OverlayController::instance.Get(), component.Get());
    OverlayController::SetOverlayEnabled(false);
    EXPECT_FALSE(overlay->get_enabled());
}

TEST_F(OverlayTest, WithoutAGameControllerTheSwitchFailsClearly)
{
    EXPECT_THROW(OverlayController::SetOverlayEnabled(true), NullReferenceException);
}
} // namespace
} // namespace menutest
