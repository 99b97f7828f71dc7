#include "EffectsSceneTestSupport.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/SceneHelpers.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
using Game::MenuController;
using Game::MenuState;

class MainMenuFadeTest : public EffectsSceneTest
{
protected:
    void TearDown() override
    {
        MenuController::MenuForwardButtonPressed = false;
        MenuController::instance = nullptr;
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::Fade::instance = nullptr;
        Game::ButtonBase::set_buttonsAllowed(true);
        EffectsSceneTest::TearDown();
    }
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = New(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
};

TEST_F(MainMenuFadeTest, TheGamesFadeSwapsThePanelsWhenBlackAndClearsItsHandlers)
{
    ASSERT_NE(Game::MainMenuEffectsLink::current, nullptr);
    Ref<OrvexEngine::GameObject> fadeObject = New("Fade");
    Ref<OrvexEngine::GameObject> overlay = Under(fadeObject, "Overlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::TweenAlphaSprite> tween = overlay->AddComponent<Game::TweenAlphaSprite>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->set_enabled(false);
    fadeObject->AddComponent<Game::Fade>();
    Frame();

    Ref<OrvexEngine::GameObject> root = New("MainMenu");
    root->SetActive(false);
    Under(root, "MainMenuPanel")->SetActive(false);
    Under(root, "TeamSelectionPanel")->SetActive(false);
    Ref<OrvexEngine::GameObject> holder = Under(root, "PlayerHolder");
    Ref<Game::FollowPosition> follow = holder->AddComponent<Game::FollowPosition>();
    follow->transformX = false;
    follow->transformY = false;
    Ref<MenuController> menu = root->AddComponent<MenuController>();
    menu->playerHolder = holder;
    root->SetActive(true);
    Run(1.0f);
    ASSERT_EQ(menu->get_currentMenuState(), MenuState::MAIN);
    EXPECT_TRUE(menu->MainMenuPanel->get_activeSelf());
    EXPECT_FALSE(overlay->get_activeSelf()) << "faded in after the first screen";
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    EXPECT_EQ(menu->playerHolderFollowPositionScript.Get(), static_cast<OrvexEngine::Behaviour*>(follow.Get()));
    EXPECT_FALSE(follow->get_enabled());

    MenuController::MenuForwardButtonPressed = true;
    Frame();
    // Black first: the old panel stays until the fade-out ends.
    EXPECT_TRUE(menu->MainMenuPanel->get_activeSelf());
    EXPECT_FALSE(menu->TeamSelectionPanel->get_activeSelf());
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
    Run(1.0f);
    EXPECT_FALSE(menu->MainMenuPanel->get_activeSelf());
    EXPECT_TRUE(menu->TeamSelectionPanel->get_activeSelf());
    EXPECT_TRUE(follow->get_enabled());
    EXPECT_FALSE(overlay->get_activeSelf());
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    EXPECT_EQ(tween->onFinished.Count(), 0);
}
} // namespace
} // namespace effectstest
