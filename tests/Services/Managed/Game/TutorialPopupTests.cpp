// The tutorial popup: the entry's picture and localised text in the entry's layout, the
// close button late only for entries that ask for it, and the level's tutorials reaching
// the popup the current menu controller made.
#include <gtest/gtest.h>
#include <algorithm>
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Menus/MenuController.h"
#include "GameServicesFixture.h"
#include "tests/Game/Flow/LevelPlay/TutorialTestSupport.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "Services/Managed/Game/TBLocalize.h"
#include "Services/Managed/Game/TutorialPopup.h"

namespace servicestest
{
namespace
{
namespace api = OrvexEngine;
using api::Vector3;
using Game::Tutorial;
using Game::TutorialPopup;

class TutorialPopupTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Game::TBLocalization::ResetStatics();
        auto* shaderObject =
            static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
        shaderObject->SetScriptText("Shader \"Test/Text\" { SubShader { Pass { } } }");
        shader = shaderObject;
        kvutil::Language::LoadFromText("\"T_TUTORIAL_HEAVY\" = \"Heavy ones take two hits\";");
    }
    void TearDown() override
    {
        api::Time::set_timeScale(1.0f);
        // This suite has no input manager for the menus' frames.
        for (Ref<api::GameObject>& menus : menuObjects)
            api::Object::DestroyImmediate(RefAs<api::Object>(menus));
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::MenuController::instance = nullptr;
        Game::TutorialController::instance = nullptr;
        Game::MenuTutorialPopup::Shared().set_tutorialPopup(nullptr);
        if (Game::TBLocalization::instance)
            api::Object::DestroyImmediate(RefAs<api::Object>(Game::TBLocalization::instance->get_gameObject()));
        Game::TBLocalization::ResetStatics();
        DestroySingleObject(shader);
        for (int32_t id : sprites)
            if (Object* sprite = Object::IDToPointer(id))
                DestroySingleObject(sprite);
        GameServicesTest::TearDown();
    }
    Ref<api::GameObject> Child(const Ref<api::GameObject>& parent, const char* name)
    {
        Ref<api::GameObject> child = NewScriptObject<api::GameObject>(ScriptString(name));
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    // The popup as its prefab has it: panel, close container, picture and label.
    TutorialPopup& MakePopup(bool active = true)
    {
        Ref<api::GameObject> root = NewScriptObject<api::GameObject>(ScriptString("PopupTutorial"));
        root->SetActive(active);
        Ref<api::GameObject> panel = Child(root, "Panel");
        Ref<TweenScale> close = Child(panel, "CloseContainer")->AddComponent<TweenScale>();
        close->from = Vector3(0.0f, 0.0f, 0.0f);
        close->to = Vector3(1.0f, 1.0f, 1.0f);
        close->duration = 0.2f;
        close->set_enabled(false);
        Child(panel, "InfoGraphic")->AddComponent<api::SpriteRenderer>();
        Ref<api::GameObject> label = Child(panel, "Label");
        Ref<CCText> text = label->AddComponent<CCText>();
        Ref<api::Material> material =
            NewScriptObject<api::Material>(Ref<api::Shader>(dynamic_cast<api::Shader*>(GetManagedWrapperOfObject(shader))));
        material->set_name(ScriptString("Tutorial"));
        text->get_Renderer()->set_sharedMaterial(material);
        label->AddComponent<Game::TBLocalize>()->localizeOnStart = false;
        return *root->AddComponent<TutorialPopup>().Get();
    }
    // A menu controller (the current one from now) whose tutorial slot holds the popup.
    void AddMenus(TutorialPopup& popup)
    {
        menuObjects.push_back(NewScriptObject<api::GameObject>(ScriptString("MenuController")));
        Ref<Game::MenuController> menus = menuObjects.back()->AddComponent<Game::MenuController>();
        menus->popupInstance.assign(Game::kMenuPopupSlots, nullptr);
        menus->popupInstance[size_t(Game::MenuPopup::TUTORIAL)] = popup.get_gameObject();
    }
    Vector3 CloseScale(const TutorialPopup& popup) const
    {
        return popup.closeContainer->get_transform()->get_localScale();
    }
    // Frames of unscaled time while the level's time stands almost still.
    void PausedFor(double seconds)
    {
        api::Time::set_timeScale(0.000001f);
        for (int step = 0; step < int(seconds * 10.0 + 0.5); ++step)
            RunFrame(0.1);
    }

    // An engine sprite, gone after the test.
    Ref<api::Sprite> MakeSprite()
    {
        Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        sprites.push_back(made->GetInstanceID());
        return api::CastObject<api::Sprite>(WrapperOf(made));
    }

    Shader* shader = nullptr;
    std::vector<Ref<api::GameObject>> menuObjects;
    std::vector<int32_t> sprites;
};

TEST_F(TutorialPopupTest, TheEntryGivesPictureTextAndLayout)
{
    TutorialPopup& popup = MakePopup();
    ASSERT_TRUE(popup.infoLabel && popup.infoGraphicRenderer && popup.closeContainer);
    Ref<api::Sprite> picture = MakeSprite();
    const struct
    {
        float size;
        float width;
        Vector3 offset;
        Vector3 scale;
        float shownWidth;
    } rows[] = {
        {-1.0f, -1.0f, Vector3(0, 0, 0), Vector3(0.622235f, 0.622235f, 0.0f), 16.1f},
        {0.8f, 12.0f, Vector3(0.5f, -1.0f, 0.0f), Vector3(0.8f, 0.8f, 1.0f), 12.0f},
        {-1.0f, -1.0f, Vector3(0, 0, 0), Vector3(0.622235f, 0.622235f, 0.0f), 16.1f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.size);
        Ref<Tutorial> entry = tutorialtest::Entry("T_TUTORIAL_HEAVY");
        entry->graphic = picture;
        entry->textSize = row.size;
        entry->textWidth = row.width;
        entry->textOffset = row.offset;
        popup.SetContent(entry.Get());
        EXPECT_EQ(picture.Get(), popup.infoGraphicRenderer->get_sprite().Get());
        EXPECT_EQ("Heavy ones take two hits", popup.infoLabel->get_Text()->get_Text().View());
        Ref<api::Transform> label = popup.infoLabel->get_transform();
        EXPECT_EQ(row.scale, label->get_localScale());
        EXPECT_FLOAT_EQ(row.shownWidth, popup.infoLabel->get_Text()->get_Width());
        EXPECT_EQ(Tutorial::defaultTextPosition + row.offset, label->get_localPosition());
    }
}

// With a font of 64 pixels a line (the label's own here: no language font ships in this
// suite), the entry's size and width still count lines: the default label is 0.622235 units
// a line and 16.1 lines' heights wide.
TEST_F(TutorialPopupTest, TheEntrysLayoutCountsLinesOfTheLanguagesFont)
{
    TutorialPopup& popup = MakePopup();
    Ref<CCFont> font = Child(popup.get_gameObject(), "Font")->AddComponent<CCFont>();
    font->size = 64;
    popup.infoLabel->get_Text()->set_Font(font);
    const struct
    {
        float size;
        float width;
        Vector3 scale;
        float shownWidth;
    } rows[] = {
        {-1.0f, -1.0f, Vector3(0.622235f / 64.0f, 0.622235f / 64.0f, 0.0f), 16.1f * 64.0f},
        {0.5f, 10.0f, Vector3(0.5f / 64.0f, 0.5f / 64.0f, 1.0f), 640.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.size);
        Ref<Tutorial> entry = tutorialtest::Entry("T_TUTORIAL_HEAVY");
        entry->textSize = row.size;
        entry->textWidth = row.width;
        popup.SetContent(entry.Get());
        EXPECT_EQ(font.Get(), popup.infoLabel->get_Text()->get_Font().Get());
        EXPECT_EQ(row.scale, popup.infoLabel->get_transform()->get_localScale());
        EXPECT_FLOAT_EQ(row.shownWidth, popup.infoLabel->get_Text()->get_Width());
    }
}

TEST_F(TutorialPopupTest, AnEntryWithACloseDelayGetsThePopupsOwnDelayInUnscaledTime)
{
    TutorialPopup& popup = MakePopup();
    Ref<Tutorial> entry = tutorialtest::Entry("T_TUTORIAL_HEAVY");
    entry->closeButtonDelay = 2.0f;
    popup.SetContent(entry.Get());
    EXPECT_FALSE(popup.get_canBeClosed());
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), CloseScale(popup));
    PausedFor(0.8);
    EXPECT_FALSE(popup.get_canBeClosed());
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), CloseScale(popup)) << "still in its delay";
    PausedFor(0.5);
    EXPECT_TRUE(popup.get_canBeClosed()) << "after 1 s, not the entry's 2 s";
    EXPECT_EQ(0.0f, popup.closeTimer);
    EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f), CloseScale(popup));

    entry->closeButtonDelay = 0.0f;
    popup.closeContainer->get_transform()->set_localScale(Vector3(0.0f, 0.0f, 0.0f));
    popup.SetContent(entry.Get());
    EXPECT_TRUE(popup.get_canBeClosed());
    EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f), CloseScale(popup)) << "at once";
}

TEST_F(TutorialPopupTest, NoEntryBlanksThePopupAndLetsItClose)
{
    TutorialPopup& popup = MakePopup();
    Ref<Tutorial> entry = tutorialtest::Entry("T_TUTORIAL_HEAVY");
    entry->graphic = MakeSprite();
    entry->closeButtonDelay = 3.0f;
    popup.SetContent(entry.Get());
    popup.SetContent(nullptr);
    EXPECT_FALSE(popup.infoGraphicRenderer->get_sprite());
    EXPECT_EQ("", popup.infoLabel->get_Text()->get_Text().View());
    EXPECT_TRUE(popup.get_canBeClosed());
    EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f), CloseScale(popup));
}

TEST_F(TutorialPopupTest, APopupFilledBeforeItsFirstActivationFindsItsParts)
{
    TutorialPopup& popup = MakePopup(false);
    popup.SetContent(tutorialtest::Entry("T_TUTORIAL_HEAVY").Get());
    ASSERT_TRUE(popup.infoLabel);
    EXPECT_EQ("Heavy ones take two hits", popup.infoLabel->get_Text()->get_Text().View());
}

TEST_F(TutorialPopupTest, APopupWithoutItsChildrenSaysWhichAndStillTakesAnEntry)
{
    TakeLog();
    Ref<TutorialPopup> popup = NewScriptObject<api::GameObject>(ScriptString("Bare"))->AddComponent<TutorialPopup>();
    const std::vector<std::string> log = TakeLog();
    for (const char* path : {"Panel/CloseContainer", "Panel/InfoGraphic", "Panel/Label"})
        EXPECT_NE(log.end(), std::find_if(log.begin(), log.end(), [&](const std::string& line) {
                      return line.find(path) != std::string::npos;
                  })) << path;
    Ref<Tutorial> entry = tutorialtest::Entry("");
    entry->closeButtonDelay = 1.0f;
    popup->SetContent(entry.Get());
    EXPECT_FALSE(popup->get_canBeClosed());
}

TEST_F(TutorialPopupTest, TheLevelsTutorialsFillThePopupOfTheCurrentMenuController)
{
    TutorialPopup& popup = MakePopup();
    Ref<Game::TutorialController> tutorials =
        NewScriptObject<api::GameObject>(ScriptString("Tutorials"))->AddComponent<Game::TutorialController>();
    tutorialtest::GiveEntries(*tutorials, {"T_TUTORIAL_HEAVY"});
    ASSERT_EQ(&Game::MenuTutorialPopup::Shared(), Game::TutorialPopupLink::current);

    // No menu controller yet: nothing to fill, nothing fails.
    Game::TutorialController::ShowTutorial("T_TUTORIAL_HEAVY");
    EXPECT_EQ("", popup.infoLabel->get_Text()->get_Text().View());

    AddMenus(popup);
    Game::TutorialController::ShowTutorial("T_TUTORIAL_HEAVY");
    EXPECT_EQ("Heavy ones take two hits", popup.infoLabel->get_Text()->get_Text().View());
    EXPECT_EQ(&popup, Game::MenuTutorialPopup::Shared().get_tutorialPopup().Get());

    // The next scene's menu controller has a popup of its own, while the old one still lives.
    TutorialPopup& next = MakePopup();
    AddMenus(next);
    Game::TutorialController::ShowTutorial("T_TUTORIAL_HEAVY");
    EXPECT_EQ("Heavy ones take two hits", next.infoLabel->get_Text()->get_Text().View());
    EXPECT_EQ(&next, Game::MenuTutorialPopup::Shared().get_tutorialPopup().Get());
}
} // namespace
} // namespace servicestest
