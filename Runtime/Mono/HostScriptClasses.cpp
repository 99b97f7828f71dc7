#include "Runtime/Mono/HostScriptClasses.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
const char* const kEngineImage = "OrvexEngine.dll";
const char* const kEngineNamespace = "OrvexEngine";

ScriptValue InvokeNamed(ScriptingObject* target, ScriptingClass* klass, const ScriptString& name,
                        const ScriptValue& argument, int flags)
{
    const std::string methodName(name.View());
    if (klass == nullptr)
        throw NullReferenceException("(null)");
    for (ScriptingClass* current = klass; current != nullptr; current = current->GetParent())
    {
        if (ScriptingMethod* method = current->FindMethod(methodName.c_str(), 1, flags | 8))
            return method->Invoke(target, &argument);
    }
    ThrowScriptException(MissingMethodException::StaticClass(), "Method '%s.%s' with one parameter not found.",
                         klass->GetName(), methodName.c_str());
}

// The classes named by one attribute of the class and its bases, as an array of types.
Ref<ScriptingObject> AttributeTypes(const Ref<ScriptingObject>& type, const char* attributeName, bool firstOnly)
{
    ManagedClass klass = ManagedClassFromSystemType(type.Get());
    ManagedClass attribute = FindManagedClass(kEngineImage, kEngineNamespace, attributeName);
    if (klass == nullptr || attribute == nullptr)
        return nullptr;
    std::vector<ManagedObject> types;
    for (ScriptingClass* current = klass; current != nullptr;
         current = current->GetParent())
    {
        const ScriptingAttribute* found = current->FindAttribute(attribute);
        if (found == nullptr)
            continue;
        if (firstOnly)
            return ManagedClassGetSystemType(current);
        for (ScriptingClass* argument : found->typeArguments)
            types.push_back(ManagedClassGetSystemType(argument));
    }
    if (firstOnly || types.empty())
        return nullptr;
    ManagedClass typeClass = ManagedObjectGetClass(types[0]);
    return CreateManagedArrayFromObjects(types.data(), int(types.size()), typeClass);
}
} // namespace

ScriptValue SetupCoroutine::InvokeMember(const Ref<ScriptingObject>& target, const ScriptString& name,
                                         const ScriptValue& argument)
{
    ScriptingObject* object = target.Get();
    return InvokeNamed(object, object != nullptr ? object->GetScriptingClass() : nullptr, name, argument,
                       kMethodSearchInstanceOnly);
}

ScriptValue SetupCoroutine::InvokeStatic(const Ref<ScriptingObject>& type, const ScriptString& name,
                                         const ScriptValue& argument)
{
    ManagedClass klass = ManagedClassFromSystemType(type.Get());
    return InvokeNamed(nullptr, klass, name, argument, kMethodSearchStaticOnly);
}

bool AttributeHelperEngine::CheckIsEditorScript(const Ref<ScriptingObject>&)
{
    // The player has no editor scripts.
    return false;
}

Ref<ScriptingObject> AttributeHelperEngine::GetRequiredComponents(const Ref<ScriptingObject>& type)
{
    return AttributeTypes(type, "RequireComponent", false);
}

Ref<ScriptingObject> AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(const Ref<ScriptingObject>& type)
{
    return AttributeTypes(type, "DisallowMultipleComponent", true);
}

ORVEX_SCRIPT_CLASS(SetupCoroutine, kEngineImage, kEngineNamespace, "SetupCoroutine", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(InvokeMember);
    ORVEX_METHOD(InvokeStatic);
}

ORVEX_SCRIPT_CLASS(AttributeHelperEngine, kEngineImage, kEngineNamespace, "AttributeHelperEngine", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(CheckIsEditorScript);
    ORVEX_METHOD(GetRequiredComponents);
    ORVEX_METHOD(GetParentTypeDisallowingMultipleInclusion);
}

void DefineHostScriptClasses()
{
    SetupCoroutine::StaticClass();
    AttributeHelperEngine::StaticClass();
}
