#include "Kits/TextMeshKit/CCFont.h"
#include "ScriptAPI/Modules/Font.h"

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(CCFont, kGameImageName, "", "CCFont", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(font);
    ORVEX_FIELD(size);
}
