#include "ScriptAPI/Object.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<ScriptString(const ScriptingObject*)> gGetName("OrvexEngine.Object::get_name");
} // namespace

ScriptString Object::get_name() const
{
    return gGetName(this);
}

ORVEX_SCRIPT_CLASS_KINDS(Object, "OrvexEngine.dll", "OrvexEngine", "Object", ScriptingObject, kTypeAttributePublic,
                         kClassKindEngineObject)
{
    ORVEX_METHOD(GetInstanceID);
    ORVEX_METHOD(get_name);
}

void DefineObjectClasses()
{
    Object::StaticClass();
}
} // namespace OrvexEngine
