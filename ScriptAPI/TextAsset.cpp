#include "ScriptAPI/TextAsset.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
// ToString shares the text's slot.
InternalCallBinding<ScriptString(const ScriptingObject*)> gGetText("OrvexEngine.TextAsset::get_text()");
InternalCallBinding<ScriptArray<uint8_t>(const ScriptingObject*)> gGetBytes("OrvexEngine.TextAsset::get_bytes()");
} // namespace

ScriptString TextAsset::get_text() const
{
    return gGetText(this);
}

ScriptArray<uint8_t> TextAsset::get_bytes() const
{
    return gGetBytes(this);
}

ScriptString TextAsset::ToString() const
{
    return gGetText(this);
}

ORVEX_SCRIPT_CLASS(TextAsset, "OrvexEngine.dll", "OrvexEngine", "TextAsset", Object, kTypeAttributePublic)
{
    ORVEX_METHOD(get_text);
    ORVEX_METHOD(get_bytes);
    ORVEX_METHOD(ToString);
}

void DefineTextAssetClasses()
{
    TextAsset::StaticClass();
}
} // namespace OrvexEngine
