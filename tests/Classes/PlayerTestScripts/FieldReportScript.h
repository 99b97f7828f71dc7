#pragma once
// A game script of the builder's scene whose fields the builder sets by name: its Start logs
// them, so that a player run shows the values it loaded.
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
// Logs "FieldReport: speed <s>, count <n>, label <text>, target <name or none>".
class FieldReport final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldReport)
public:
    void Start();

    float speed = 0.0f;
    int32_t count = 0;
    ScriptString label;
    Ref<OrvexEngine::GameObject> target;
};
} // namespace Game

// The class name the builder's scripted objects use.
extern const char* const kFieldReportScriptClass;
