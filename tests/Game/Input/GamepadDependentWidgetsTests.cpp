#include <string>
#include <vector>
#include "InputTestSupport.h"
#include "Game/Input/GamepadDependentWidgets.h"
#include "Game/Input/InputController.h"
#include "Game/Input/TouchSense.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "tests/TestSupport/LogCapture.h"

using Game::InputController;

namespace inputtest
{
namespace
{
class WidgetTest : public InputTest
{
protected:
    void TearDown() override
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            if (*it)
                OrvexEngine::Object::DestroyImmediate(*it);
        m_Made.clear();
        InputTest::TearDown();
    }
    // A script component on an object of its own, added as a scene load would: not awake yet.
    template <class T> Ref<T> Add(const char* name)
    {
        Orvex::GameObject& object = MakeGameObject(name);
        MonoBehaviour& component = LoadScript(object, T::StaticClass(), true, 50);
        return Ref<T>(reinterpret_cast<T*>(component.GetInstance()));
    }
    Ref<OrvexEngine::GameObject> Plain(const char* name)
    {
        Ref<OrvexEngine::GameObject> made = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
        m_Made.push_back(made);
        return made;
    }

private:
    std::vector<Ref<OrvexEngine::GameObject>> m_Made;
};
} // namespace

TEST_F(WidgetTest, SelectorSwapsItsPairWhenTheModeChanges)
{
    Ref<Game::GamepadDependendSelector> selector = Add<Game::GamepadDependendSelector>("Selector");
    selector->activeOnGamepad = Plain("Gamepad");
    selector->activeOnTouch = Plain("Touch");
    selector->Awake();
    EXPECT_FALSE(selector->activeOnGamepad->get_activeSelf());
    EXPECT_TRUE(selector->activeOnTouch->get_activeSelf());
    // Unchanged mode: hands off, even where something else switched an object.
    selector->activeOnTouch->SetActive(false);
    selector->Update();
    EXPECT_FALSE(selector->activeOnTouch->get_activeSelf());
    InputController::set_useGamepad(true);
    selector->Update();
    EXPECT_TRUE(selector->activeOnGamepad->get_activeSelf());
    EXPECT_FALSE(selector->activeOnTouch->get_activeSelf());
    // A blocked gamepad counts as touch play.
    InputController::set_gamepadBlocked(true);
    selector->Update();
    EXPECT_FALSE(selector->activeOnGamepad->get_activeSelf());
    EXPECT_TRUE(selector->activeOnTouch->get_activeSelf());
}

TEST_F(WidgetTest, ListedObjectsFollowTheModeUnlessRemoved)
{
    Ref<Game::EnableChildrenIfGamepadUse> children = Add<Game::EnableChildrenIfGamepadUse>("Children");
    children->enable = false;
    children->enableObjects = ScriptArray<Ref<OrvexEngine::GameObject>>::New(2);
    children->enableObjects.Set(0, Plain("First"));
    children->enableObjects.Set(1, Plain("Second"));
    Ref<OrvexEngine::GameObject> second = children->enableObjects.Get(1);
    children->CheckAndDisable();
    EXPECT_TRUE(children->enableObjects.Get(0)->get_activeSelf());
    EXPECT_TRUE(second->get_activeSelf());
    children->RemoveElementFromList(1);
    InputController::set_useGamepad(true);
    children->CheckAndDisable();
    EXPECT_FALSE(children->enableObjects.Get(0)->get_activeSelf());
    EXPECT_TRUE(second->get_activeSelf());
    EXPECT_THROW(children->RemoveElementFromList(2), IndexOutOfRangeException);
}

TEST_F(WidgetTest, GlyphTablesFollowTheControllerName)
{
    Ref<Game::DisplayGamepadButton> button = Add<Game::DisplayGamepadButton>("Glyph");
    struct Row
    {
        const char* name;
        const ScriptArray<Ref<OrvexEngine::Sprite>>* table;
    };
    const Row rows[] = {
        {"Playstation 4 Controller", &button->PSsprites},
        {"Playstation 3 Controller", &button->PSsprites},
        {"OUYA Controller", &button->OUYAsprites},
        {"Generic Gamepad", &button->NUMBERsprites},
        {"Logitech Dual Action", &button->NUMBERsprites},
        {"Acme Pad", &button->ABXYsprites},
        {"", &button->ABXYsprites},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.table, &button->TableFor(row.name)) << row.name;
}

TEST_F(WidgetTest, TheGlyphIsChosenAgainOnlyWhenTheControllerChanges)
{
    // Without a renderer every choice raises, which the host logs: the log counts the choices.
    Ref<Game::DisplayGamepadButton> button = Add<Game::DisplayGamepadButton>("Glyph");
    button->type = Game::ButtonType::Y;
    LogCapture log;
    auto choices = [&] {
        int count = 0;
        for (const std::string& message : log.messages)
            count += message.find("NullReferenceException") != std::string::npos ? 1 : 0;
        return count;
    };
    Frame();
    Frame();
    EXPECT_EQ(1, choices());
    EXPECT_EQ("", std::string(button->activeDevice.View()));
    Pad("Playstation 4 Controller");
    Frame();
    Frame();
    EXPECT_EQ(2, choices());
    EXPECT_EQ("Playstation 4 Controller", std::string(button->activeDevice.View()));
}

TEST(TouchSenseTest, EffectsAreNumberedInCatalogueOrder)
{
    EXPECT_EQ(0, Game::TouchSense::SHARP_CLICK_100);
    EXPECT_EQ(1, Game::TouchSense::SHARP_CLICK_66);
    EXPECT_EQ(63, Game::TouchSense::ALERT1);
    EXPECT_EQ(93, Game::TouchSense::IMPACT_WOOD_100);
    EXPECT_EQ(102, Game::TouchSense::TEXTURE1);
    EXPECT_EQ(123, Game::TouchSense::ENGINE4_33);
}
} // namespace inputtest
