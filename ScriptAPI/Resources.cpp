#include "ScriptAPI/Resources.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const ScriptString&, ScriptingObject*)> gLoad(
    "OrvexEngine.Resources::Load(System.String,System.Type)");
InternalCallBinding<Ref<ScriptingObject>(const ScriptString&, ScriptingObject*)> gLoadAll(
    "OrvexEngine.Resources::LoadAll(System.String,System.Type)");
InternalCallBinding<Ref<ScriptingObject>(ScriptingObject*)> gFindObjectsOfTypeAll(
    "OrvexEngine.Resources::FindObjectsOfTypeAll(System.Type)");
InternalCallBinding<void(ScriptingObject*)> gUnloadAsset("OrvexEngine.Resources::UnloadAsset(OrvexEngine.Object)");
InternalCallBinding<Ref<ScriptingObject>()> gUnloadUnusedAssets("OrvexEngine.Resources::UnloadUnusedAssets()");

ScriptArray<Ref<Object>> AsObjectArray(const Ref<ScriptingObject>& array)
{
    return ScriptArray<Ref<Object>>(static_cast<ScriptingArray*>(array.Get()));
}
} // namespace

Ref<Object> Resources::Load(const ScriptString& path)
{
    return Load(path, TypeOf<Ref<Object>>());
}

Ref<Object> Resources::Load(const ScriptString& path, const Ref<ScriptingObject>& systemTypeInstance)
{
    return RefCast<Object>(gLoad(path, systemTypeInstance.Get()));
}

ScriptArray<Ref<Object>> Resources::LoadAll(const ScriptString& path, const Ref<ScriptingObject>& systemTypeInstance)
{
    return AsObjectArray(gLoadAll(path, systemTypeInstance.Get()));
}

ScriptArray<Ref<Object>> Resources::FindObjectsOfTypeAll(const Ref<ScriptingObject>& type)
{
    return AsObjectArray(gFindObjectsOfTypeAll(type.Get()));
}

void Resources::UnloadAsset(const Ref<Object>& assetToUnload)
{
    gUnloadAsset(assetToUnload.Get());
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets()
{
    return RefCast<AsyncOperation>(gUnloadUnusedAssets());
}

void Resources::ThrowInvalidCast(const ScriptingObject* object, ScriptingClass* target)
{
    char from[256];
    char to[256];
    FormatScriptClassFullName(object->GetScriptingClass(), from, sizeof(from));
    FormatScriptClassFullName(target, to, sizeof(to));
    ThrowScriptException(InvalidCastException::StaticClass(), "Cannot cast from source type '%s' to destination type '%s'.",
                         from, to);
}

ORVEX_SCRIPT_CLASS(Resources, "OrvexEngine.dll", "OrvexEngine", "Resources", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD_OVERLOAD(Load, Ref<Object> (*)(const ScriptString&));
    ORVEX_METHOD_OVERLOAD(Load, Ref<Object> (*)(const ScriptString&, const Ref<ScriptingObject>&));
    ORVEX_METHOD_OVERLOAD(LoadAll, ScriptArray<Ref<Object>> (*)(const ScriptString&, const Ref<ScriptingObject>&));
    ORVEX_METHOD_OVERLOAD(FindObjectsOfTypeAll, ScriptArray<Ref<Object>> (*)(const Ref<ScriptingObject>&));
    ORVEX_METHOD(UnloadAsset);
    ORVEX_METHOD(UnloadUnusedAssets);
}

void DefineResourcesClasses()
{
    Resources::StaticClass();
}
} // namespace OrvexEngine
