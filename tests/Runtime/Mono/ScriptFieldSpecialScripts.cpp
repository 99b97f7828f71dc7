#include "ScriptFieldSpecialScripts.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

using namespace Game;

ORVEX_SCRIPT_CLASS(FieldSpecials, "Game.dll", "Game", "FieldSpecials", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(curve);
    ORVEX_FIELD(gradient);
    ORVEX_FIELD(style);
    ORVEX_FIELD(offset);
    ORVEX_FIELD(mask);
    ORVEX_FIELD(tint);
    ORVEX_FIELD(area);
    ORVEX_FIELD(box);
    ORVEX_FIELD(offsets);
    ORVEX_FIELD(curves);
    ORVEX_FIELD(styles);
    ORVEX_FIELD(gradients);
    ORVEX_FIELD(areas);
    ORVEX_FIELD(tints);
    ORVEX_FIELD(target);
}

ORVEX_SCRIPT_CLASS(FieldStyleHook, "Game.dll", "Game", "FieldStyleHook", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(InternalOnAfterDeserialize);
}

void Game::DefineFieldSpecialScriptClasses()
{
    FieldSpecials::StaticClass();
    FieldStyleHook::StaticClass();
}
