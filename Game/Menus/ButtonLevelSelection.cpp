#include "Game/Menus/ButtonLevelSelection.h"
#include <cmath>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
void SetActive(const Ref<OrvexEngine::GameObject>& go, bool active)
{
    if (go)
        go->SetActive(active);
}
} // namespace

bool ButtonLevelSelection::NumberShown() const
{
    return levelNumberText && levelNumber && levelNumber->get_activeInHierarchy();
}

void ButtonLevelSelection::OnButtonAwake()
{
    emptyCupSprite = MenuSpritesLink::Find("screens_general", "cup_small_empty");
    fullCupSprite = MenuSpritesLink::Find("screens_general", "cup_small");
    chapter = GameController::instance->get_currentChapter();
    Ref<OrvexEngine::GameObject> self = get_gameObject();
    cupHolder = FindChildObject(self, "CupHolder");
    cup_1 = FindChildObject(cupHolder, "Cup_1");
    cup_2 = FindChildObject(cupHolder, "Cup_2");
    cup_3 = FindChildObject(cupHolder, "Cup_3");
    rendererCup_1 = cup_1 ? cup_1->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
    rendererCup_2 = cup_2 ? cup_2->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
    rendererCup_3 = cup_3 ? cup_3->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
    levelNumber = FindChildObject(self, "LabelNumber");
    levelNumberText = levelNumber ? levelNumber->GetComponent<CCText>() : nullptr;
    lockedButton = FindChildObject(self, "Locked Button");
    if (levelNumberText)
        unselectedLevelNumberColor = levelNumberText->get_Color();
}

void ButtonLevelSelection::OnButtonStart()
{
    UpdateUnlockStatus();
    UpdateCups();
}

void ButtonLevelSelection::UpdateUnlockStatus()
{
    if (GameController::instance->CheckLevelUnlockStatus(chapter, level))
    {
        SetActive(lockedButton, false);
        set_isLocked(false);
        SetActive(levelNumber, true);
        SetActive(cupHolder, true);
        UpdateLevelNumber();
    }
    else
    {
        set_isLocked(true);
        SetActive(lockedButton, true);
        SetActive(cupHolder, false);
        SetActive(levelNumber, false);
    }
}

void ButtonLevelSelection::UpdateCups()
{
    const int32_t cups = GameController::instance->GetCups(chapter, level);
    if (cups < 0 || cups > 3)
        return;
    const Ref<OrvexEngine::SpriteRenderer> renderers[] = {rendererCup_1, rendererCup_2, rendererCup_3};
    for (int32_t i = 0; i < 3; ++i)
    {
        if (renderers[i])
            renderers[i]->set_sprite(i < cups ? fullCupSprite : emptyCupSprite);
    }
}

void ButtonLevelSelection::UpdateLevelNumber()
{
    if (NumberShown())
        levelNumberText->set_Text(std::to_string(level).c_str());
}

void ButtonLevelSelection::OnButtonUpdate()
{
    if (!isInitialized && get_gameObject()->get_activeInHierarchy() && NumberShown())
    {
        UpdateUnlockStatus();
        UpdateLevelNumber();
        isInitialized = true;
    }
    if (NumberShown() && levelNumberText->get_Text().View() != std::to_string(level))
    {
        UpdateUnlockStatus();
        UpdateLevelNumber();
    }
    if (get_Selected() && NumberShown() && levelNumberText->get_Color() != selectedLevelNumberColor)
        OnButtonSelect();
    GameController& game = *GameController::instance;
    if (chapter != game.get_currentChapter())
    {
        chapter = game.get_currentChapter();
        UpdateLevelNumber();
        UpdateUnlockStatus();
        UpdateCups();
        if (get_Selected())
            OnButtonSelect();
        else
            OnButtonDeselect();
    }
    if (game.CheckLevelUnlockStatus(chapter, level) == get_isLocked())
        UpdateUnlockStatus();
}

void ButtonLevelSelection::OnButtonSelect()
{
    if (!get_isLocked())
        SetActive(levelNumber, true);
    if (!get_isLocked() && NumberShown())
        levelNumberText->set_Color(selectedLevelNumberColor);
}

void ButtonLevelSelection::OnButtonDeselect()
{
    if (NumberShown())
        levelNumberText->set_Color(unselectedLevelNumberColor);
}

void ButtonLevelSelection::OnButtonUp()
{
    if (get_isLocked())
    {
        set_Selected(true);
        playSound = false;
        if (MenuEffectsLink::current != nullptr)
            MenuEffectsLink::current->PlaySound(lockedSound, 1.0f, false, 0, false);
        return;
    }
    playSound = true;
    GameController& game = *GameController::instance;
    game.set_currentChapter(chapter);
    game.set_currentLevel(level);
    SoccerUtilities::AnalyticsLogEventWithLevelIdentifier("LEVEL_STARTED");
    const std::string scene = "Chapter_" + std::to_string(chapter) + "_Level_" + std::to_string(level);
    SoccerUtilities::LoadLevel(scene.c_str(), true);
}

void ButtonLevelSelection::Wobble()
{
    if (get_isLocked())
        return;
    timer += SoccerUtilities::get_iDT();
    const float s = maxScale + std::fabs(std::sin(timer * 4.0f * scaleSpeed) * wobbleAmplitude);
    get_transform()->set_localScale(OrvexEngine::Vector3(s, s, s));
}
} // namespace Game

using Game::ButtonLevelSelection;
ORVEX_SCRIPT_CLASS(ButtonLevelSelection, kGameImageName, "", "ButtonLevelSelection", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(get_isLocked);
    ORVEX_METHOD(set_isLocked);
    ORVEX_METHOD(UpdateUnlockStatus);
    ORVEX_METHOD(UpdateCups);
    ORVEX_METHOD(UpdateLevelNumber);
    ORVEX_FIELD(level);
    ORVEX_FIELD(lockedSound);
}
