#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

Object& NativeOf(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    return *native;
}

Object& NativeOfClass(const ScriptingObject* self, int classID)
{
    Object& native = NativeOf(self);
    // A wrapper handed over as the wrong class is refused before anything reads it as that class.
    if (!native.IsDerivedFrom(classID))
        RaiseNullReferenceExceptionForObject(nullptr);
    return native;
}

Object* ScriptingObjectToObject(const ScriptingObject* self)
{
    return &NativeOf(self);
}

Orvex::Component* ScriptingObjectToComponent(const ScriptingObject* self)
{
    return &NativeAs<Orvex::Component>(self);
}

Orvex::GameObject* ScriptingObjectToGameObject(const ScriptingObject* self)
{
    return &NativeAs<Orvex::GameObject>(self);
}

Transform* ScriptingObjectToTransform(const ScriptingObject* self)
{
    return &NativeAs<Transform>(self);
}

Object* OptionalNativeOf(const ScriptingObject* argument)
{
    return argument != nullptr ? argument->GetCachedPtr() : nullptr;
}

Object* OptionalNativeOfClass(const ScriptingObject* argument, int classID)
{
    Object* native = OptionalNativeOf(argument);
    return native != nullptr && native->IsDerivedFrom(classID) ? native : nullptr;
}

Ref<ScriptingObject> WrapperOf(Object* native)
{
    return Ref<ScriptingObject>(GetManagedWrapperOfObject(native));
}

ManagedObject SystemTypeOf(ScriptingClass* klass)
{
    return ManagedClassGetSystemType(klass);
}

void LogBindingError(const char* message)
{
    DebugLogMessage(message, 0, "", 0, kLogModeError);
}
