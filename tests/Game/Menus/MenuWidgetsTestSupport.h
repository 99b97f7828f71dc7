#pragma once
// The main menu widgets' tests: a main menu controller with a highscore and a social popup
// (each a prefab with a short scale tween), the screen overlay, and menu sprites by page and
// key that record what was asked for.
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Menus/MenuSpritesLink.h"

namespace Game
{
class MenuController;
}

namespace menutest
{
class RecordingSprites : public Game::MenuSpritesLink
{
public:
    Ref<OrvexEngine::Sprite> GetSprite(const ScriptString& pageName, const ScriptString& spriteName) override;
    // The sprite answered for a page and key; the same one each time.
    Ref<OrvexEngine::Sprite> Of(const std::string& page, const std::string& key);
    void Clear();

    std::vector<std::string> asked;

private:
    std::vector<std::pair<std::string, Ref<OrvexEngine::Sprite>>> m_Made;
    std::vector<int32_t> m_Ids;
};

class MenuWidgetsSceneTest : public MenusSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A popup prefab: inactive, a 0.1 s scale tween, a popup script of the given class.
    Ref<OrvexEngine::GameObject> Prefab(const char* name, ScriptingClass* popupClass);
    // The main menu controller with the two popups, started.
    Ref<Game::MenuController> MakeMenu(const Ref<OrvexEngine::GameObject>& socialPrefab = nullptr);
    void Run(float seconds);

    RecordingSprites sprites;

private:
    Game::MenuSpritesLink* m_PreviousSprites = nullptr;
};
} // namespace menutest
