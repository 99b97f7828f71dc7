// The menus' button gate as the whole game has it: the loading spinner of the services and
// the snapped-view overlay of the effects close it while they show.
#include <gtest/gtest.h>
#include "GameFlowTestSupport.h"
#include "Game/Effects/SnapView.h"
#include "Game/Menus/ButtonBase.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"

namespace
{
class ButtonGate : public flowtest::GameFlowTest
{
protected:
    void SetUp() override
    {
        flowtest::GameFlowTest::SetUp();
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        Game::ButtonBase::set_buttonsAllowed(true);
    }
    void TearDown() override
    {
        Game::SpinnerDisplayLoading::spinnerDisplayCurrentlyActive = false;
        Game::SnapView::instance = nullptr;
        flowtest::GameFlowTest::TearDown();
    }
};

TEST_F(ButtonGate, TheSpinnerAndTheSnappedViewBlockTheButtons)
{
    StartController();
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    Game::SpinnerDisplayLoading::spinnerDisplayCurrentlyActive = true;
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
    Game::SpinnerDisplayLoading::spinnerDisplayCurrentlyActive = false;
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());

    // Nothing on this host snaps the window, so the overlay puts itself away when it wakes.
    Game::SnapView& overlay = AddFlowScript<Game::SnapView>("SnapView");
    Ref<OrvexEngine::GameObject> holder = overlay.get_gameObject();
    ASSERT_TRUE(Game::SnapView::instance);
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    holder->SetActive(true);
    ASSERT_TRUE(holder->get_activeInHierarchy());
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
    holder->SetActive(false);
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
}
} // namespace
