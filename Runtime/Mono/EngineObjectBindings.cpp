#include "Runtime/Mono/EngineObjectBindings.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace
{
// A wrapper whose native object is gone raises NullReferenceException, as every member of a
// destroyed object does.
Object& NativeOf(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr)
        ThrowScriptNullReference();
    return *native;
}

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

void RegisterEngineObjectBindings()
{
    RegisterInternalCall("OrvexEngine.Object::get_name", &ObjectGetName);
    RegisterInternalCall("OrvexEngine.Behaviour::get_enabled", &BehaviourGetEnabled);
    RegisterInternalCall("OrvexEngine.Behaviour::set_enabled", &BehaviourSetEnabled);
}
