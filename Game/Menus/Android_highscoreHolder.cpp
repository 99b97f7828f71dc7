#include "Game/Menus/Android_highscoreHolder.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

using Game::Android_highscoreHolder;
ORVEX_SCRIPT_CLASS(Android_highscoreHolder, kGameImageName, "", "Android_highscoreHolder", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(highscoreHolder_Normal);
    ORVEX_FIELD(highscoreHolder_Android);
    ORVEX_FIELD(scrollbarHighscore);
}
