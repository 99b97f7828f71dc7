#include "Game/Menus/ChapterTitleDisplays.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/HudServicesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
// The localized cups title (which also gives the label its language's font), a space, the chapter.
void WriteTitle(const Ref<CCText>& label, int32_t chapter)
{
    if (!label)
        return;
    const std::string key = "T_LEVEL_PACK_TITLE_CUPS";
    const std::string title = HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, label, false) : key;
    label->set_Text((title + " " + std::to_string(chapter)).c_str());
}

// True, with the cache updated, when the game's chapter differs from the cached one.
bool ChapterChanged(int32_t& cached)
{
    if (!GameController::instance)
        return false;
    const int32_t chapter = GameController::instance->get_currentChapter();
    if (chapter == cached)
        return false;
    cached = chapter;
    return true;
}
} // namespace

void CurrentCupTextboxDisplay::Start()
{
    Text = GetComponent<CCText>();
}

void CurrentCupTextboxDisplay::Update()
{
    if (ChapterChanged(currentChapter))
        WriteTitle(Text, currentChapter);
}

void LevelSelectionChapterTextDisplay::Start()
{
    text = GetComponent<CCText>();
}

void LevelSelectionChapterTextDisplay::Update()
{
    if (ChapterChanged(currentChapter))
        UpdateText(currentChapter);
}

void LevelSelectionChapterTextDisplay::UpdateText(int32_t chapter)
{
    WriteTitle(text, chapter);
}
} // namespace Game

using Game::CurrentCupTextboxDisplay;
using Game::LevelSelectionChapterTextDisplay;
ORVEX_SCRIPT_CLASS(CurrentCupTextboxDisplay, kGameImageName, "", "CurrentCupTextboxDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
ORVEX_SCRIPT_CLASS(LevelSelectionChapterTextDisplay, kGameImageName, "", "LevelSelectionChapterTextDisplay",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateText);
}
