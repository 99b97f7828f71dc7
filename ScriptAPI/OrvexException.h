#pragma once
// OrvexEngine.OrvexException: what the engine's internal calls raise for errors of their own.
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace OrvexEngine
{
ORVEX_DECLARE_SCRIPT_EXCEPTION(OrvexException, SystemException)
}
