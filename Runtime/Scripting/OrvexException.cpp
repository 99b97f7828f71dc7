#include "Runtime/Scripting/OrvexException.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_CLASS(OrvexException, kEngineImageName, "OrvexEngine", "OrvexException", SystemException,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
}
