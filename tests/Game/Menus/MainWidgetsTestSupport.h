#pragma once
// The main menu's widgets over the menus' scene: recording doubles of the sound helper, the
// sprite loader (one sprite per page and name, made on first ask) and the localization
// (a key's text is "<key>"), a main-menu controller that is only an instance with a page,
// and every class-wide switch the widgets touch put back afterwards.
#include <map>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/MenuSpritesLink.h"

class CCText;

namespace Game
{
class GameController;
}

namespace menutest
{
class MainWidgetsSoundsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool, int32_t category, bool) override
    {
        played.push_back(Play{clip, volume, category});
    }
    void FadeOut(float) override {}
    struct Play
    {
        Ref<OrvexEngine::AudioClip> clip;
        float volume;
        int32_t category;
    };
    std::vector<Play> played;
};

class MainWidgetsSpritesDouble : public Game::MenuSpritesLink
{
public:
    Ref<OrvexEngine::Sprite> GetSprite(const ScriptString& page, const ScriptString& name) override;
    // The sprite handed out for page/name, made when first asked.
    Ref<OrvexEngine::Sprite> Of(const std::string& page, const std::string& name);
    void DestroyAll();
    std::vector<std::string> requests;

private:
    std::map<std::string, Ref<OrvexEngine::Sprite>> m_Made;
    std::vector<int32_t> m_Ids;
};

// Answers every key in angle brackets.
class BracketedLocalization : public Game::HudServicesLink
{
public:
    std::string LanguageCode() const override { return "en"; }
    std::string Get(const std::string& key, const Ref<CCText>&, bool) override { return "<" + key + ">"; }
    bool LoggedIntoSocialGaming() const override { return false; }
};

class MainWidgetsTest : public MenusSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const std::string& path);
    // The main-menu controller as the widgets see it: the instance, on the given page.
    void MenuOn(Game::MenuState state);
    // The main-menu controller as the current one, with empty popup slots and the overlay,
    // so its popup stack can be watched.
    void MenuWithPopupStack(Game::MenuState state);
    static std::string Text(const Ref<CCText>& label);
    int Played(const Ref<OrvexEngine::AudioClip>& clip) const;

    MainWidgetsSoundsDouble sounds;
    MainWidgetsSpritesDouble sprites;
    BracketedLocalization localization;
    Game::GameController* game = nullptr;
    Ref<Game::MenuController> menu;

private:
    Game::MenuEffectsLink* m_PreviousSounds = nullptr;
    Game::MenuSpritesLink* m_PreviousSprites = nullptr;
    Game::HudServicesLink* m_PreviousLocalization = nullptr;
    bool m_OwnsOverlay = false;
};
} // namespace menutest
