#pragma once
// A marker that the game's scenes carry on some labels; it has no fields and does nothing.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class TBScaleFit : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TBScaleFit)
};
} // namespace Game
