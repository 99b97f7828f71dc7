#pragma once
// Labels that follow the player's cups: the selected chapter's cups out of 30, and the
// total at the top of the screen, whose left ornament moves out as the number grows. Each
// rewrites its label only when the number changed.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"

class CCText;

namespace Game
{
class Positioning;

class CupDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CupDisplay)
public:
    void Start();
    void Update();
    // The cups of levels 0 to 10 of the chapter read at start.
    int32_t CalcCupsPerChapter();

    Ref<CCText> cupNumberText;
    int32_t cupsPerChapter = 0;
    int32_t lastCupsPerChapter = 0;
    int32_t chapter = 0;
};

class CupDisplayTop : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CupDisplayTop)
public:
    void Awake();
    void Start() { UpdateCupDisplay(); }
    void Update() { UpdateCupDisplay(); }
    void UpdateCupDisplay();

    Ref<OrvexEngine::GameObject> cupDisplayLeftPart;
    Ref<Positioning> positionCupDisplayLeftPart;
    OrvexEngine::Vector2 positionVectorCupLeftPart;
    Ref<CCText> cupDisplayNumber;
    int32_t lastPlayerCups = 0;
};
} // namespace Game
