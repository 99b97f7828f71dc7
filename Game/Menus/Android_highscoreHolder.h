#pragma once
// The highscore popup's holders of another platform's layout: scene references only, with no
// behaviour on this one.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class Android_highscoreHolder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Android_highscoreHolder)
public:
    void Awake() {}
    void OnEnable() {}

    Ref<OrvexEngine::GameObject> highscoreHolder_Normal;
    Ref<OrvexEngine::GameObject> highscoreHolder_Android;
    Ref<OrvexEngine::GameObject> scrollbarHighscore;
};
} // namespace Game
