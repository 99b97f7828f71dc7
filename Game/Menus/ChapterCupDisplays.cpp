#include "Game/Menus/ChapterCupDisplays.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/HudServicesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
void CupScoreDisplay::Awake()
{
    score_text = get_gameObject()->GetComponent<CCText>();
}

void CupScoreDisplay::GetCupScore()
{
    const ChapterScoreData* record = GameController::instance->GetChapterSet(chapter);
    score = record != nullptr ? record->score : 0;
}

void CupScoreDisplay::OnEnable()
{
    GetCupScore();
    if (score == scoreBefore)
        return;
    scoreBefore = score;
    score_text->set_Text(std::to_string(scoreBefore).c_str());
    score = 0;
}

void CupTitleDisplay::Start()
{
    Ref<CCText> text = get_gameObject()->GetComponent<CCText>();
    const std::string key = "T_LEVEL_PACK_TITLE_CUPS";
    const std::string title = HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, text, false) : key;
    text->set_Text((title + " " + std::to_string(chapter)).c_str());
}
} // namespace Game

using Game::CupScoreDisplay;
using Game::CupTitleDisplay;
ORVEX_SCRIPT_CLASS(CupScoreDisplay, kGameImageName, "", "CupScoreDisplay", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(GetCupScore);
    ORVEX_FIELD(chapter);
    ORVEX_FIELD(score);
    ORVEX_FIELD(scoreBefore);
    ORVEX_FIELD(score_text);
}
ORVEX_SCRIPT_CLASS(CupTitleDisplay, kGameImageName, "", "CupTitleDisplay", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(chapter);
}
