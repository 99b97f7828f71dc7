#include "Runtime/Scripting/Bindings/ObjectNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"

namespace
{
ScriptString ObjectGetName(const ScriptingObject* self)
{
    Object& native = NativeOf(self);
    if (native.IsDerivedFrom(ClassID(Component)))
    {
        Orvex::GameObject* owner = static_cast<Orvex::Component&>(native).GetGameObjectPtr();
        return ScriptString(owner != nullptr ? owner->GetName() : "");
    }
    return ScriptString(native.GetName());
}
} // namespace

void RegisterObjectNatives()
{
    RegisterInternalCall("OrvexEngine.Object::get_name", &ObjectGetName);
}
