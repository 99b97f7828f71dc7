#include "tests/Classes/PlayerTestScripts/UpdateLoggerScripts.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace Game
{
void UpdateLogger::Update()
{
    ++m_Frames;
    const std::string line = std::string(LoggerName()) + " Update frame " + std::to_string(m_Frames);
    LogString(line.c_str());
}

ORVEX_SCRIPT_CLASS(UpdateLogger, kGameImageName, "Game", "UpdateLogger", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(FirstUpdateLogger, kGameImageName, "Game", "FirstUpdateLogger", UpdateLogger, kTypeAttributePublic) {}

ORVEX_SCRIPT_CLASS(SecondUpdateLogger, kGameImageName, "Game", "SecondUpdateLogger", UpdateLogger,
                   kTypeAttributePublic)
{
}
} // namespace Game
