#pragma once
// The versus screen at a level's start: it names the chapter and level, blocks the menu
// buttons while it is up, moves on to the ball choice when the intro ends and goes once the
// ball is paid, bringing the HUD in.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class VSPopup : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(VSPopup)
public:
    void Start();
    // The intro ended: the ball choice shows.
    void Skip();
    // The ball was paid: the popup goes and the HUD comes in.
    void Destroy();
    void EnableHUD();

    ScriptArray<Ref<OrvexEngine::GameObject>> enableObjectsOnBuyScreen;
};
} // namespace Game
