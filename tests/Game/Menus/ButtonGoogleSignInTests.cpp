#include "MenusSceneTestSupport.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/ScreenButtons.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Game/SocialGamingController.h"

namespace menutest
{
// A menu without buttons of its own: the focus the sign-in button hands on is all it holds.
class SignInStubMenu : public Game::MenuControllerParent
{
    ORVEX_SCRIPT_CLASS_BODY(SignInStubMenu)
public:
    void MenuRoomStateUpdate() override {}
    void EnableBackgroundButtons() override {}
    void DisableBackgroundButtons() override {}
    void GamepadButtonSelectionMenu() override {}
};
} // namespace menutest

using menutest::SignInStubMenu;
ORVEX_SCRIPT_CLASS(SignInStubMenu, kGameImageName, "", "SignInStubMenu", Game::MenuControllerParent,
                   kTypeAttributePublic) {}

namespace menutest
{
namespace
{
using Game::ButtonGoogleSignIn;

class ButtonGoogleSignInTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        left = New("ButtonLeft");
        holder = left->AddComponent<Game::ButtonHolder>();
        right = New("ButtonRight");
        rightButton = right->AddComponent<Game::ButtonBase>();
    }
    void TearDown() override
    {
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::SocialGamingController::ResetStatics();
        MenusSceneTest::TearDown();
    }
    // The sign-in button between the two, linked both ways, not yet started.
    Ref<ButtonGoogleSignIn> MakeSignIn(bool active)
    {
        Ref<OrvexEngine::GameObject> go = New("ButtonGPGSLogin");
        go->SetActive(false);
        Ref<ButtonGoogleSignIn> button = go->AddComponent<ButtonGoogleSignIn>();
        button->onLeft = left;
        button->onRight = right;
        holder->onRight = go;
        rightButton->onLeft = go;
        go->SetActive(active);
        return button;
    }

    Ref<OrvexEngine::GameObject> left, right;
    Ref<Game::ButtonHolder> holder;
    Ref<Game::ButtonBase> rightButton;
};

TEST_F(ButtonGoogleSignInTest, AtStartTheButtonGoesAndItsNeighboursLinkPastIt)
{
    Ref<ButtonGoogleSignIn> button = MakeSignIn(true);
    Frame();
    EXPECT_FALSE(button);
    EXPECT_EQ(holder->onRight.Get(), right.Get());
    EXPECT_EQ(rightButton->onLeft.Get(), left.Get());
}

TEST_F(ButtonGoogleSignInTest, HidingItHandsTheFocusLeftAndShowingItLinksItBackIn)
{
    Ref<OrvexEngine::GameObject> menuHolder = New("Menu");
    Ref<SignInStubMenu> menu = menuHolder->AddComponent<SignInStubMenu>();
    Game::MenuControllerParent::currentMenuController = menu;
    Ref<ButtonGoogleSignIn> button = MakeSignIn(true);
    Ref<OrvexEngine::GameObject> go = button->get_gameObject();
    menu->SelectGameObject(go);

    // A parent's deactivation is not the button's own.
    Ref<OrvexEngine::GameObject> parent = New("Panel");
    go->get_transform()->set_parent(parent->get_transform());
    parent->SetActive(false);
    EXPECT_FALSE(button->disabledButtonAfterLogin);
    EXPECT_EQ(holder->onRight.Get(), go.Get());
    parent->SetActive(true);

    go->SetActive(false);
    EXPECT_TRUE(button->disabledButtonAfterLogin);
    EXPECT_EQ(menu->selectedObject.Get(), left.Get());
    EXPECT_FALSE(button->get_Selected());
    EXPECT_EQ(holder->onRight.Get(), right.Get());
    EXPECT_EQ(rightButton->onLeft.Get(), left.Get());

    go->SetActive(true);
    EXPECT_FALSE(button->disabledButtonAfterLogin);
    EXPECT_EQ(holder->onRight.Get(), go.Get());
    EXPECT_EQ(rightButton->onLeft.Get(), go.Get());
}

TEST_F(ButtonGoogleSignInTest, SigningInHidesItAndSigningOutShowsItUntilUnregistered)
{
    Ref<ButtonGoogleSignIn> button = MakeSignIn(true);
    Ref<OrvexEngine::GameObject> go = button->get_gameObject();
    button->RegisterSocialLoginDelegate();
    button->RegisterSocialLoginDelegate();
    EXPECT_EQ(Game::SocialGamingController::OnLoggedIntoSocialGaming.GetCount(), 1u);
    Game::SocialGamingController::OnLoggedIntoSocialGaming();
    EXPECT_FALSE(go->get_activeSelf());
    Game::SocialGamingController::OnLoggedOutOfSocialGaming();
    EXPECT_TRUE(go->get_activeSelf());
    button->UnregisterSocialLoginDelegate();
    EXPECT_TRUE(Game::SocialGamingController::OnLoggedIntoSocialGaming.IsEmpty());
    EXPECT_TRUE(Game::SocialGamingController::OnLoggedOutOfSocialGaming.IsEmpty());

    // Destroyed with its scene, it leaves no subscription behind.
    button->RegisterSocialLoginDelegate();
    OrvexEngine::Object::DestroyImmediate(go);
    EXPECT_TRUE(Game::SocialGamingController::OnLoggedIntoSocialGaming.IsEmpty());
}
} // namespace
} // namespace menutest
