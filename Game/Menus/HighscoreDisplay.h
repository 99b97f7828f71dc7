#pragma once
// One row of the local high-score table: the level number, its best time as minutes,
// seconds and hundredths, and its cups as three full or empty cup pictures. In a level the
// row of the played level is highlighted. Rows refresh when the chapter or the current
// level's best time changes, and while the high-score controller asks every panel to.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class CCText;

namespace Game
{
class HighscoreDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HighscoreDisplay)
public:
    void Start();
    void Update();
    void UpdateHighScore();
    void HighlightLine();

    int32_t currentChapter = 0;
    int32_t currentLevel = 0;
    int32_t chapterID = 0;
    int32_t levelID = 0;
    Ref<OrvexEngine::GameObject> timeHolder;
    Ref<CCText> LevelNumber;
    Ref<CCText> MinutesText;
    Ref<CCText> SecondsText;
    Ref<CCText> MillisecondsText;
    Ref<CCText> Doublepoint1;
    Ref<CCText> Doublepoint2;
    OrvexEngine::Color highlightColor = OrvexEngine::Color(2.0f / 255.0f, 152.0f / 255.0f, 223.0f / 255.0f, 1.0f);
    Ref<OrvexEngine::Sprite> emptyCup;
    Ref<OrvexEngine::Sprite> fullCup;
    Ref<OrvexEngine::SpriteRenderer> Line;
    Ref<OrvexEngine::SpriteRenderer> Cup1;
    Ref<OrvexEngine::SpriteRenderer> Cup2;
    Ref<OrvexEngine::SpriteRenderer> Cup3;
    ScriptString minutes = "00";
    ScriptString seconds = "00";
    ScriptString milliseconds = "00";
    float highscoreTime = 0.0f;
};
} // namespace Game
