#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"

namespace
{
bool BehaviourGetEnabled(const ScriptingObject* self)
{
    Object& native = NativeOf(self);
    return native.IsDerivedFrom(ClassID(Behaviour)) && static_cast<Orvex::Behaviour&>(native).GetEnabled();
}

void BehaviourSetEnabled(ScriptingObject* self, bool enabled)
{
    Object& native = NativeOf(self);
    if (native.IsDerivedFrom(ClassID(Behaviour)))
        static_cast<Orvex::Behaviour&>(native).SetEnabled(enabled);
}
} // namespace

void RegisterBehaviourNatives()
{
    RegisterInternalCall("OrvexEngine.Behaviour::get_enabled", &BehaviourGetEnabled);
    RegisterInternalCall("OrvexEngine.Behaviour::set_enabled", &BehaviourSetEnabled);
}
