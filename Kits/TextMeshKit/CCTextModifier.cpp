#include "Kits/TextMeshKit/CCTextModifier.h"

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(CCTextModifier, kGameImageName, "", "CCTextModifier", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(color);
}
