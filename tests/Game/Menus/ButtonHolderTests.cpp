#include <vector>
#include <string>
#include "MenusSceneTestSupport.h"
#include "Game/Menus/ButtonHolder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
// A held button recording the events the holder hands on.
class HeldButton : public Game::ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(HeldButton)
public:
    void OnButtonGamepadOrKeyboardSelect() override { events.push_back("select"); }
    void OnButtonGamepadOrKeyboardDeselect() override { events.push_back("deselect"); }
    void OnButtonDown() override { events.push_back("down"); }
    void OnButtonUp() override { events.push_back("up"); }
    std::vector<std::string> events;
};
} // namespace menutest

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using menutest::HeldButton;
ORVEX_SCRIPT_CLASS(HeldButton, kGameImageName, "", "HeldButton", Game::ButtonBase, kTypeAttributePublic) {}

namespace menutest
{
namespace
{
bool Logged(const LogCapture& log, const std::string& part)
{
    for (const std::string& message : log.messages)
        if (message.find(part) != std::string::npos)
            return true;
    return false;
}

class ButtonHolderTest : public MenusSceneTest
{
protected:
    void TearDown() override
    {
        Game::ButtonHolderReferences::instance = nullptr;
        MenusSceneTest::TearDown();
    }
    // A button prefab "Play" with a sprite at order 2 and a child sprite at order 4.
    Ref<OrvexEngine::GameObject> Prefab()
    {
        Ref<OrvexEngine::GameObject> prefab = New("Play");
        prefab->SetActive(false);
        Script<Game::ButtonBase>(prefab);
        prefab->AddComponent<OrvexEngine::SpriteRenderer>()->set_sortingOrder(2);
        Ref<OrvexEngine::GameObject> icon = New("Icon");
        icon->get_transform()->set_parent(prefab->get_transform());
        icon->AddComponent<OrvexEngine::SpriteRenderer>()->set_sortingOrder(4);
        return prefab;
    }
    Ref<Game::ButtonHolder> Holder(const Ref<OrvexEngine::GameObject>& prefab, int32_t layer, int32_t order, bool layers)
    {
        Ref<OrvexEngine::GameObject> holder = New("Holder");
        holder->set_layer(layer);
        holder->SetActive(false);
        Ref<Game::ButtonHolder> made = Script<Game::ButtonHolder>(holder);
        made->buttonPrefab = prefab;
        made->baseValueSortingOrder = order;
        made->changeButtonLayersToMyLayer = layers;
        return made;
    }
};

TEST_F(ButtonHolderTest, InitThenAwakeMakesOneCopyWithTheHoldersLayerAndSortingOffset)
{
    Ref<Game::ButtonHolder> holder = Holder(Prefab(), 8, 5, true);
    holder->Init();
    holder->get_gameObject()->SetActive(true);
    Ref<OrvexEngine::Transform> own = holder->get_transform();
    ASSERT_EQ(own->get_childCount(), 1);
    Ref<OrvexEngine::GameObject> copy = own->GetChild(0)->get_gameObject();
    EXPECT_EQ(copy->get_name(), "Play");
    EXPECT_EQ(copy->get_layer(), 8);
    EXPECT_EQ(copy->get_transform()->GetChild(0)->get_gameObject()->get_layer(), 8);
    EXPECT_EQ(copy->GetComponent<OrvexEngine::SpriteRenderer>()->get_sortingOrder(), 7);
    EXPECT_EQ(copy->get_transform()->GetChild(0)->get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>()->get_sortingOrder(), 9);
    ASSERT_TRUE(holder->get_holdingButton());
    holder->set_selectabelButton_Selected(true);
    EXPECT_TRUE(holder->get_holdingButton()->get_Selected());
    EXPECT_TRUE(holder->get_selectabelButton_Selected());
}

TEST_F(ButtonHolderTest, WithoutLayerChangeTheCopyKeepsThePrefabsLayers)
{
    Ref<OrvexEngine::GameObject> prefab = Prefab();
    prefab->set_layer(3);
    Ref<Game::ButtonHolder> holder = Holder(prefab, 8, 0, false);
    holder->get_gameObject()->SetActive(true);
    EXPECT_EQ(holder->get_transform()->GetChild(0)->get_gameObject()->get_layer(), 3);
}

// The holder hands selection and the enter key's press and release to its button.
TEST_F(ButtonHolderTest, TheHolderHandsSelectionAndEnterToItsButton)
{
    Ref<OrvexEngine::GameObject> prefab = New("Held");
    prefab->SetActive(false);
    Script<HeldButton>(prefab);
    Ref<Game::ButtonHolder> holder = Holder(prefab, 0, 0, true);
    holder->get_gameObject()->SetActive(true);
    Frame();
    Ref<HeldButton> held(dynamic_cast<HeldButton*>(holder->get_holdingButton().Get()));
    ASSERT_TRUE(held);
    // The copy keeps the prefab's inactive state until the scene shows it.
    held->get_gameObject()->SetActive(true);
    holder->SelectabelButton_OnButtonGamepadOrKeyboardSelect();
    holder->SelectabelButton_OnButtonGamepadOrKeyboardDeselect();
    holder->SelectabelButton_OnEnterDown();
    holder->SelectabelButton_OnEnterUp();
    EXPECT_EQ(held->events, (std::vector<std::string>{"select", "deselect", "down", "up"}));
}

TEST_F(ButtonHolderTest, AMissingPrefabIsLoggedAndTheHolderAnswersUnselected)
{
    LogCapture log;
    Ref<Game::ButtonHolder> holder = Holder(nullptr, 0, 0, true);
    holder->get_gameObject()->SetActive(true);
    EXPECT_TRUE(Logged(log, "There is no Button Attached to this gameobject, but we need it. Please serialize the prefab."));
    EXPECT_FALSE(holder->get_selectabelButton_Selected());
    holder->SelectabelButton_OnEnterDown();
}

TEST_F(ButtonHolderTest, ASecondRegistryIsLoggedAndIgnored)
{
    Ref<Game::ButtonHolderReferences> first = New("First")->AddComponent<Game::ButtonHolderReferences>();
    LogCapture log;
    New("Second")->AddComponent<Game::ButtonHolderReferences>();
    EXPECT_EQ(Game::ButtonHolderReferences::instance.Get(), first.Get());
    EXPECT_TRUE(Logged(log, "There are more than one ButtonHolderReference Scripts in Scene. Please fix."));
}

TEST_F(ButtonHolderTest, ASwipeItemTakesItsParentsListAtStart)
{
    Ref<OrvexEngine::GameObject> list = New("List");
    Ref<Game::ScrollSelection> selection = list->AddComponent<Game::ScrollSelection>();
    Ref<OrvexEngine::GameObject> item = Under(list, "Item");
    Ref<Game::SwipeSelectionItem> swipe = item->AddComponent<Game::SwipeSelectionItem>();
    Ref<Game::SwipeSelectionItem> loose = New("Loose")->AddComponent<Game::SwipeSelectionItem>();
    Frame();
    EXPECT_EQ(swipe->scrollSelection.Get(), selection.Get());
    EXPECT_FALSE(loose->scrollSelection);
}
} // namespace
} // namespace menutest
