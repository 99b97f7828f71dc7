#include "ScriptAPI/Modules/GUIElement.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIElement, "OrvexEngine.dll", "OrvexEngine", "GUIElement", OrvexEngine::Behaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
}
