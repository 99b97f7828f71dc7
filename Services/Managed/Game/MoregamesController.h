#pragma once
// The "MoreGames" scene's controls: the back control, or the release of the confirm
// control, stand for the page's continue button. The page itself stays as it is; only the
// game moves on to the next scene.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class MoregamesController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MoregamesController)
public:
    void Update();
};
} // namespace Game
