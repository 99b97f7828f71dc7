#include "MenusSceneTestSupport.h"
#include "AnimatorTestSupport.h"
#include "Game/Input/GamepadDependentWidgets.h"
#include "Game/Menus/LayoutChangeTvVersion.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Controller/RuntimeAnimatorController.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

using OrvexEngine::Vector3;

namespace menutest
{
namespace
{
class LayoutChangeTest : public MenusSceneTest
{
};

TEST_F(LayoutChangeTest, NothingChangesUntilChangeLayoutRuns)
{
    Ref<OrvexEngine::GameObject> holder = New("Banner");
    holder->AddComponent<Game::LayoutChange_Disable>();
    Frame();
    EXPECT_TRUE(holder->get_activeSelf());
    holder->GetComponent<Game::LayoutChange_Disable>()->ChangeLayout();
    EXPECT_FALSE(holder->get_activeSelf());
}

TEST_F(LayoutChangeTest, PositioningGetsNewFactorsWithoutBeingPlaced)
{
    Ref<OrvexEngine::GameObject> holder = New("Element");
    holder->get_transform()->set_position(Vector3(8.0f, 8.0f, 0.0f));
    Ref<Game::Positioning> placement = holder->AddComponent<Game::Positioning>();
    placement->set_enabled(false);
    Ref<Game::LayoutChange_Positioning> change = holder->AddComponent<Game::LayoutChange_Positioning>();
    change->newPositioning = OrvexEngine::Vector2(0.25f, 0.75f);
    change->ChangeLayout();
    EXPECT_EQ(placement->GetPositionFactors().x, 0.25f);
    EXPECT_EQ(holder->get_transform()->get_position().x, 8.0f);
    EXPECT_EQ(change->positioningScript.Get(), placement.Get());
}

TEST_F(LayoutChangeTest, AMissingComponentIsAClearError)
{
    Ref<Game::LayoutChange_TweenPosition> change = New("Bare")->AddComponent<Game::LayoutChange_TweenPosition>();
    EXPECT_THROW(change->ChangeLayout(), NullReferenceException);
}

TEST_F(LayoutChangeTest, AnimatorTakesTheNewControllerAndIsRequired)
{
    leveltest::TestAnimators animators;
    controllertest::ControllerRows rows;
    controllertest::StateMachineRow machine;
    machine.states = {controllertest::StateRow("Idle")};
    rows.machines = {machine};
    rows.layers = {controllertest::LayerRow{}};
    Ref<OrvexEngine::GameObject> menu = New("Menu");
    Ref<OrvexEngine::GameObject> tv = New("Tv");
    Ref<OrvexEngine::Animator> anim = animators.Attach(menu, rows);
    Ref<OrvexEngine::Animator> other = animators.Attach(tv, rows);
    // The script API sets an animator's controller but has no getter: read the natives.
    auto native = [](const Ref<OrvexEngine::Animator>& animator) {
        return static_cast<::Animator*>(Object::IDToPointer(animator->GetInstanceID()));
    };
    ::RuntimeAnimatorController* tvController = native(other)->GetRuntimeAnimatorController();
    ASSERT_NE(tvController, nullptr);
    ASSERT_NE(native(anim)->GetRuntimeAnimatorController(), tvController);

    Ref<Game::LayoutChange_Animator> change = menu->AddComponent<Game::LayoutChange_Animator>();
    change->newController =
        Ref<OrvexEngine::RuntimeAnimatorController>(static_cast<OrvexEngine::RuntimeAnimatorController*>(
            GetManagedWrapperOfObject(tvController)));
    EXPECT_THROW(change->ChangeLayout(), NullReferenceException);
    EXPECT_NE(native(anim)->GetRuntimeAnimatorController(), tvController);
    change->anim = anim;
    change->ChangeLayout();
    EXPECT_EQ(native(anim)->GetRuntimeAnimatorController(), tvController);
    // The animators go before the controllers they play.
    for (const Ref<OrvexEngine::GameObject>& made : {menu, tv})
        DestroyObjectImmediate(Object::IDToPointer(made->GetInstanceID()));
}

TEST_F(LayoutChangeTest, TransformScalesItselfAndMovesItsTarget)
{
    Ref<OrvexEngine::GameObject> holder = New("Holder");
    Ref<OrvexEngine::GameObject> target = New("Target");
    Ref<Game::LayoutChange_Transform> change = holder->AddComponent<Game::LayoutChange_Transform>();
    change->trans = target->get_transform();
    change->changePosition = true;
    change->newPosition = Vector3(1.0f, 2.0f, 3.0f);
    change->ChangeLayout();
    EXPECT_EQ(target->get_transform()->get_localPosition().y, 2.0f);
    change->trans = target->get_transform();
    change->changeScale = true;
    change->newScale = Vector3(2.0f, 2.0f, 2.0f);
    change->newPosition = Vector3(5.0f, 0.0f, 0.0f);
    change->ChangeLayout();
    EXPECT_EQ(holder->get_transform()->get_localScale().x, 2.0f);
    EXPECT_EQ(holder->get_transform()->get_localPosition().x, 5.0f) << "a scale change aims it at its own transform";
    EXPECT_EQ(target->get_transform()->get_localPosition().x, 1.0f);
}

TEST_F(LayoutChangeTest, TweenEndPointsAndListsChangeInOrder)
{
    Ref<OrvexEngine::GameObject> holder = New("Slide");
    Ref<TweenPosition> tween = holder->AddComponent<TweenPosition>();
    tween->set_enabled(false);
    Ref<Game::LayoutChange_TweenPosition> change = holder->AddComponent<Game::LayoutChange_TweenPosition>();
    change->newFrom = Vector3(1.0f, 0.0f, 0.0f);
    change->newTo = Vector3(2.0f, 0.0f, 0.0f);
    change->ChangeLayout();
    EXPECT_EQ(tween->from.x, 1.0f);
    EXPECT_EQ(tween->to.x, 2.0f);

    Ref<Game::LayoutChange_DisableScript> disable = holder->AddComponent<Game::LayoutChange_DisableScript>();
    disable->disableList = ScriptArray<Ref<OrvexEngine::MonoBehaviour>>::New(1);
    disable->disableList.Set(0, Ref<OrvexEngine::MonoBehaviour>(change.Get()));
    disable->ChangeLayout();
    EXPECT_FALSE(change->get_enabled());

    Ref<Game::EnableChildrenIfGamepadUse> list = holder->AddComponent<Game::EnableChildrenIfGamepadUse>();
    list->enableObjects = ScriptArray<Ref<OrvexEngine::GameObject>>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        list->enableObjects.Set(i, New("Entry"));
    Ref<Game::LayoutChange_EnableChildrenGamepadUse> gamepad =
        holder->AddComponent<Game::LayoutChange_EnableChildrenGamepadUse>();
    gamepad->removeFromList = ScriptArray<int32_t>::New(2);
    gamepad->removeFromList.Set(0, 2);
    gamepad->removeFromList.Set(1, 0);
    gamepad->ChangeLayout();
    EXPECT_FALSE(list->enableObjects.Get(0));
    EXPECT_TRUE(list->enableObjects.Get(1));
    EXPECT_FALSE(list->enableObjects.Get(2));
}
} // namespace
} // namespace menutest
