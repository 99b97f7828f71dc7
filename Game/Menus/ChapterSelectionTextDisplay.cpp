#include "Game/Menus/ChapterSelectionTextDisplay.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/ChapterSelectionItems.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"

namespace Game
{
int32_t ChapterSelectionTextDisplay::StartIndex()
{
    const GameController& game = *GameController::instance;
    const int32_t current = game.get_currentChapter();
    const MenuState last = MenuController::instance ? MenuController::instance->GetLastMenu() : MenuState::NONE;
    if (last == MenuState::JERSEYSELECTION || last == MenuState::LEVELSELECTION)
        return current - 1;
    if (game.unlockingChapter != 0)
        return game.GetLastUnlockedChapter() - 1;
    return current == game.get_maxChapters() ? current - 1 : current;
}

void ChapterSelectionTextDisplay::Start()
{
    text = GetComponent<CCText>();
    if (Ref<OrvexEngine::GameObject> chapters = FindChapterSelection(get_gameObject()))
        scrollSelection = chapters->GetComponent<ScrollSelection>();
    if (scrollSelection)
        scrollSelection->ScrollToItem(StartIndex(), true);
}

void ChapterSelectionTextDisplay::Update()
{
    const Ref<OrvexEngine::GameObject> item =
        scrollSelection ? scrollSelection->get_selectedItem() : Ref<OrvexEngine::GameObject>();
    if (item.Get() == selectedObject.Get())
        return;
    selectedObject = item;
    if (!item)
        return;
    if (Ref<SwipeSelectionItemChapterSelection> chapter = item->GetComponent<SwipeSelectionItemChapterSelection>())
        UpdateText(chapter->myChapter);
}

void ChapterSelectionTextDisplay::UpdateText(int32_t chapter)
{
    const std::string key = "T_LEVEL_PACK_TITLE_CUPS";
    const std::string title =
        HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, text, false) : key;
    if (text)
        text->set_Text((title + " " + std::to_string(chapter)).c_str());
    GameController::instance->set_currentChapter(chapter);
}
} // namespace Game

using Game::ChapterSelectionTextDisplay;
ORVEX_SCRIPT_CLASS(ChapterSelectionTextDisplay, kGameImageName, "", "ChapterSelectionTextDisplay",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(UpdateText);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
