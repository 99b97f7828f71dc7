#pragma once
// The API's composite formatting of text: "{index[,alignment][:format]}" items filled from
// an argument array, "{{" and "}}" for literal braces, in the invariant culture.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class OrvexString final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexString)
public:
    // A malformed item or an index outside the arguments raises FormatException; a null
    // format raises ArgumentNullException.
    static ScriptString Format(const ScriptString& fmt, const ScriptArray<Ref<ScriptingObject>>& args);
};

void DefineOrvexStringClasses();
} // namespace OrvexEngine
