#include "ScriptAPI/Texture2D.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_CLASS(OrvexEngine::Texture2D, "OrvexEngine.dll", "OrvexEngine", "Texture2D", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(get_width);
    ORVEX_METHOD(get_height);
}
