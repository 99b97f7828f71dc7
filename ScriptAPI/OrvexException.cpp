#include "ScriptAPI/OrvexException.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_CLASS(OrvexEngine::OrvexException, kEngineImageName, "OrvexEngine", "OrvexException", SystemException,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
}

ORVEX_SCRIPT_CLASS(OrvexEngine::UnassignedReferenceException, kEngineImageName, "OrvexEngine",
                   "UnassignedReferenceException", SystemException, kTypeAttributePublic | kTypeAttributeSerializable)
{
}
