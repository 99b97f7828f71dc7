#include "ScriptAPI/TextAsset.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
ORVEX_SCRIPT_CLASS(TextAsset, "OrvexEngine.dll", "OrvexEngine", "TextAsset", Object, kTypeAttributePublic) {}

void DefineTextAssetClasses()
{
    TextAsset::StaticClass();
}
} // namespace OrvexEngine
