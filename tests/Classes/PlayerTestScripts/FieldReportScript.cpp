#include "tests/Classes/PlayerTestScripts/FieldReportScript.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"

const char* const kFieldReportScriptClass = "FieldReport";

namespace Game
{
void FieldReport::Start()
{
    const std::string line = "FieldReport: speed " + std::to_string(speed) + ", count " + std::to_string(count) +
                             ", label " + (label.IsNull() ? std::string("null") : std::string(label.CStr())) +
                             ", target " + (target ? std::string(target->get_name().CStr()) : std::string("none"));
    LogString(line.c_str());
}

ORVEX_SCRIPT_CLASS(FieldReport, kGameImageName, "Game", "FieldReport", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(count);
    ORVEX_FIELD(label);
    ORVEX_FIELD(target);
}
} // namespace Game
