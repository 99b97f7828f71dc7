#include "Game/Menus/HighscoreDisplay.h"
#include "Game/Menus/IngameMenuController.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Menus/HighscoreTimeText.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
void SetText(const Ref<CCText>& label, const ScriptString& text)
{
    if (label)
        label->set_Text(text);
}

void SetSprite(const Ref<OrvexEngine::SpriteRenderer>& renderer, const Ref<OrvexEngine::Sprite>& sprite)
{
    if (renderer)
        renderer->set_sprite(sprite);
}

void SetColor(const Ref<CCText>& label, const OrvexEngine::Color& color)
{
    if (label)
        label->set_Color(color);
}
} // namespace

void HighscoreDisplay::Start()
{
    highlightColor = OrvexEngine::Color(2.0f / 255.0f, 152.0f / 255.0f, 223.0f / 255.0f, 1.0f);
    GameController& game = *GameController::instance;
    currentChapter = game.get_currentChapter();
    currentLevel = game.get_currentLevel();
    Ref<OrvexEngine::GameObject> self = get_gameObject();
    LevelNumber = FindChildComponent<CCText>(self, "LevelNumber");
    SetText(LevelNumber, std::to_string(levelID).c_str());
    timeHolder = FindChildObject(self, "TimeHolder");
    MinutesText = FindChildComponent<CCText>(timeHolder, "MinutesText");
    SecondsText = FindChildComponent<CCText>(timeHolder, "SecondsText");
    MillisecondsText = FindChildComponent<CCText>(timeHolder, "MillisecondsText");
    Doublepoint1 = FindChildComponent<CCText>(timeHolder, "Doublepoint1");
    Doublepoint2 = FindChildComponent<CCText>(timeHolder, "Doublepoint2");
    Line = GetComponent<OrvexEngine::SpriteRenderer>();
    Cup1 = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "Cup1");
    Cup2 = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "Cup2");
    Cup3 = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "Cup3");
    emptyCup = MenuSpritesLink::Find("screens_general", "highscore_cup_empty");
    fullCup = MenuSpritesLink::Find("screens_general", "highscore_cup_full");
    UpdateHighScore();
}

void HighscoreDisplay::UpdateHighScore()
{
    GameController& game = *GameController::instance;
    const int32_t cups = game.GetCups(chapterID, levelID);
    if (cups >= 0 && cups <= 3)
    {
        SetSprite(Cup1, cups >= 1 ? fullCup : emptyCup);
        SetSprite(Cup2, cups >= 2 ? fullCup : emptyCup);
        SetSprite(Cup3, cups >= 3 ? fullCup : emptyCup);
    }
    const float t = game.GetTime(chapterID, levelID);
    if (t == 0.0f)
    {
        SetText(MinutesText, "--");
        SetText(SecondsText, "--");
        SetText(MillisecondsText, "--");
        return;
    }
    HighscoreTimeText text = FormatHighscoreTime(t);
    minutes = text.minutes.c_str();
    seconds = text.seconds.c_str();
    milliseconds = text.hundredths.c_str();
    SetText(MinutesText, minutes);
    SetText(SecondsText, seconds);
    SetText(MillisecondsText, milliseconds);
}

void HighscoreDisplay::Update()
{
    GameController& game = *GameController::instance;
    if (currentChapter != game.get_currentChapter())
    {
        currentChapter = game.get_currentChapter();
        UpdateHighScore();
    }
    const float levelTime = game.GetTime(currentChapter, currentLevel);
    if (highscoreTime != levelTime)
    {
        highscoreTime = levelTime;
        UpdateHighScore();
    }
    // In a level the row of the level being played stands out.
    if (IngameMenuController::instance && currentChapter == chapterID && currentLevel == levelID)
        HighlightLine();
    if (HighscoreController::updateHighscorePanels && get_gameObject()->get_activeInHierarchy())
        UpdateHighScore();
}

void HighscoreDisplay::HighlightLine()
{
    if (Line)
        Line->set_color(highlightColor);
    const OrvexEngine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    SetColor(LevelNumber, white);
    SetColor(MinutesText, white);
    SetColor(SecondsText, white);
    SetColor(MillisecondsText, white);
    SetColor(Doublepoint1, white);
    SetColor(Doublepoint2, white);
}
} // namespace Game

using Game::HighscoreDisplay;
ORVEX_SCRIPT_CLASS(HighscoreDisplay, kGameImageName, "", "HighscoreDisplay", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateHighScore);
    ORVEX_METHOD(HighlightLine);
    ORVEX_FIELD(chapterID);
    ORVEX_FIELD(levelID);
}
