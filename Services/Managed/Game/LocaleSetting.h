#pragma once
// One language's (or language and country's) width, scale and offset of a text box, set in
// the scene data.
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class LocaleSetting : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(LocaleSetting)
public:
    // Language + "_" + country; a null part counts as empty.
    ScriptString get_Identifier() const;

    ScriptString LanguageCode;
    ScriptString countryCode;
    float width = 0.0f;
    OrvexEngine::Vector3 scale;
    OrvexEngine::Vector3 positionOffset;
};
} // namespace Game
