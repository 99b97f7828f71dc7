#pragma once
// The engine's own managed exception, OrvexEngine.OrvexException.
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

ORVEX_DECLARE_SCRIPT_EXCEPTION(OrvexException, SystemException)
