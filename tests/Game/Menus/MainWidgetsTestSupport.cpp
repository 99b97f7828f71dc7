#include "MainWidgetsTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuPopup.h"
#include "Game/Menus/OverlayController.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
Ref<OrvexEngine::Sprite> MainWidgetsSpritesDouble::GetSprite(const ScriptString& page, const ScriptString& name)
{
    requests.push_back(std::string(page.View()) + "/" + std::string(name.View()));
    return Of(std::string(page.View()), std::string(name.View()));
}

Ref<OrvexEngine::Sprite> MainWidgetsSpritesDouble::Of(const std::string& page, const std::string& name)
{
    Ref<OrvexEngine::Sprite>& sprite = m_Made[page + "/" + name];
    if (!sprite)
    {
        Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_Ids.push_back(made->GetInstanceID());
        sprite = OrvexEngine::CastObject<OrvexEngine::Sprite>(Ref<ScriptingObject>(GetManagedWrapperOfObject(made)));
    }
    return sprite;
}

void MainWidgetsSpritesDouble::DestroyAll()
{
    m_Made.clear();
    for (int32_t id : m_Ids)
        if (Object* sprite = Object::IDToPointer(id))
            DestroySingleObject(sprite);
    m_Ids.clear();
}

void MainWidgetsTest::SetUp()
{
    MenusSceneTest::SetUp();
    m_PreviousSounds = Game::MenuEffectsLink::current;
    m_PreviousSprites = Game::MenuSpritesLink::current;
    m_PreviousLocalization = Game::HudServicesLink::current;
    Game::MenuEffectsLink::current = &sounds;
    Game::MenuSpritesLink::current = &sprites;
    Game::HudServicesLink::current = &localization;
    game = &StartController();
}

void MainWidgetsTest::TearDown()
{
    Game::MenuEffectsLink::current = m_PreviousSounds;
    Game::MenuSpritesLink::current = m_PreviousSprites;
    Game::HudServicesLink::current = m_PreviousLocalization;
    Game::MenuController::instance = nullptr;
    Game::MenuControllerParent::currentMenuController = nullptr;
    Game::MenuController::MenuForwardButtonPressed = false;
    Game::MenuController::MenuBackButtonPressed = false;
    Game::ButtonBase::set_buttonsAllowed(true);
    if (m_OwnsOverlay)
        Game::OverlayController::Destroy();
    m_OwnsOverlay = false;
    menu = nullptr;
    MenusSceneTest::TearDown();
    sprites.DestroyAll();
}

Ref<OrvexEngine::GameObject> MainWidgetsTest::Under(const Ref<OrvexEngine::GameObject>& parent, const std::string& path)
{
    Ref<OrvexEngine::Transform> at = parent->get_transform();
    size_t start = 0;
    while (true)
    {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash - start);
        Ref<OrvexEngine::Transform> found = at->Find(ScriptString(name));
        if (!found)
        {
            Ref<OrvexEngine::GameObject> child = New(name.c_str());
            child->get_transform()->set_parent(at);
            found = child->get_transform();
        }
        at = found;
        if (slash == std::string::npos)
            return at->get_gameObject();
        start = slash + 1;
    }
}

void MainWidgetsTest::MenuOn(Game::MenuState state)
{
    if (!menu)
    {
        Ref<OrvexEngine::GameObject> holder = New("MainMenu");
        holder->SetActive(false);
        menu = holder->AddComponent<Game::MenuController>();
        Game::MenuController::instance = menu;
    }
    menu->currentMenuState = state;
}

void MainWidgetsTest::MenuWithPopupStack(Game::MenuState state)
{
    MenuOn(state);
    menu->popupInstance.assign(size_t(Game::kMenuPopupSlots), nullptr);
    menu->popupScript.assign(size_t(Game::kMenuPopupSlots), nullptr);
    Game::MenuControllerParent::currentMenuController = menu;
    if (!m_OwnsOverlay)
    {
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
        overlay->AddComponent<Game::OverlayController>();
        m_OwnsOverlay = true;
    }
}

std::string MainWidgetsTest::Text(const Ref<CCText>& label)
{
    return std::string(label->get_Text().View());
}

int MainWidgetsTest::Played(const Ref<OrvexEngine::AudioClip>& clip) const
{
    int count = 0;
    for (const MainWidgetsSoundsDouble::Play& play : sounds.played)
        count += play.clip.Get() == clip.Get() ? 1 : 0;
    return count;
}
} // namespace menutest
