#pragma once
// An empty component that levels carry.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class DebugSoccer : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DebugSoccer)
public:
    void Update() {}
};
} // namespace Game
