#include "MenuWidgetsTestSupport.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/PopupBase2.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace menutest
{
Ref<OrvexEngine::Sprite> RecordingSprites::GetSprite(const ScriptString& pageName, const ScriptString& spriteName)
{
    asked.push_back(std::string(pageName.View()) + "/" + std::string(spriteName.View()));
    return Of(std::string(pageName.View()), std::string(spriteName.View()));
}

Ref<OrvexEngine::Sprite> RecordingSprites::Of(const std::string& page, const std::string& key)
{
    const std::string name = page + "/" + key;
    for (const auto& made : m_Made)
        if (made.first == name)
            return made.second;
    ::Object* sprite = ::Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
    sprite->Reset();
    static_cast<::Sprite*>(sprite)->SetRect(Rectf(0.0f, 0.0f, 32.0f, 32.0f));
    sprite->AfterLoad(AfterLoadMode::CreatedFromCode);
    sprite->SetName(name.c_str());
    m_Ids.push_back(sprite->GetInstanceID());
    Ref<OrvexEngine::Sprite> wrapper(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(sprite)));
    m_Made.emplace_back(name, wrapper);
    return wrapper;
}

void RecordingSprites::Clear()
{
    m_Made.clear();
    for (int32_t id : m_Ids)
        DestroyObjectImmediate(::Object::IDToPointer(id));
    m_Ids.clear();
    asked.clear();
}

void MenuWidgetsSceneTest::SetUp()
{
    MenusSceneTest::SetUp();
    AddInputController();
    StartController();
    m_PreviousSprites = Game::MenuSpritesLink::current;
    Game::MenuSpritesLink::current = &sprites;
    Ref<OrvexEngine::GameObject> overlay = New("Overlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
    overlay->AddComponent<Game::OverlayController>();
}

void MenuWidgetsSceneTest::TearDown()
{
    Game::MenuSpritesLink::current = m_PreviousSprites;
    Game::MenuController::MenuBackButtonPressed = false;
    Game::MenuController::MenuForwardButtonPressed = false;
    Game::MenuController::instance = nullptr;
    Game::MenuControllerParent::currentMenuController = nullptr;
    Game::ButtonBase::set_buttonsAllowed(true);
    MenusSceneTest::TearDown();
    sprites.Clear();
}

Ref<OrvexEngine::GameObject> MenuWidgetsSceneTest::Prefab(const char* name, ScriptingClass* popupClass)
{
    Ref<OrvexEngine::GameObject> root = New(name);
    root->SetActive(false);
    Ref<TweenScale> tween = Script<TweenScale>(root);
    tween->from = OrvexEngine::Vector3(0, 0, 1);
    tween->to = OrvexEngine::Vector3(1, 1, 1);
    tween->duration = 0.1f;
    AddScriptTo(root, popupClass);
    return root;
}

Ref<Game::MenuController> MenuWidgetsSceneTest::MakeMenu(const Ref<OrvexEngine::GameObject>& socialPrefab)
{
    Ref<OrvexEngine::GameObject> root = New("MainMenu");
    root->SetActive(false);
    Ref<Game::MenuController> menu = root->AddComponent<Game::MenuController>();
    menu->popupHighscorePanelPrefab = Prefab("Highscore", Game::PopupBase2::StaticClass());
    menu->popupSocialPrefab = socialPrefab ? socialPrefab : Prefab("Social", Game::PopupBase2::StaticClass());
    root->SetActive(true);
    Run(1.0f);
    return menu;
}

void MenuWidgetsSceneTest::Run(float seconds)
{
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
        Frame(0.02);
}
} // namespace menutest
