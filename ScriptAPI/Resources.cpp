#include "ScriptAPI/Resources.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const ScriptString&, ScriptingClass*)> gLoad(
    "OrvexEngine.Resources::Load(System.String,System.Type)");
InternalCallBinding<Ref<ScriptingObject>(const ScriptString&, ScriptingClass*)> gLoadAll(
    "OrvexEngine.Resources::LoadAll(System.String,System.Type)");
InternalCallBinding<Ref<ScriptingObject>(ScriptingClass*)> gFindObjectsOfTypeAll(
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
    return Load(path, Object::StaticClass());
}

Ref<Object> Resources::Load(const ScriptString& path, ScriptingClass* systemTypeInstance)
{
    return RefCast<Object>(gLoad(path, systemTypeInstance));
}

ScriptArray<Ref<Object>> Resources::LoadAll(const ScriptString& path, ScriptingClass* systemTypeInstance)
{
    return AsObjectArray(gLoadAll(path, systemTypeInstance));
}

ScriptArray<Ref<Object>> Resources::FindObjectsOfTypeAll(ScriptingClass* type)
{
    return AsObjectArray(gFindObjectsOfTypeAll(type));
}

void Resources::UnloadAsset(const Ref<Object>& assetToUnload)
{
    gUnloadAsset(assetToUnload.Get());
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets()
{
    return RefCast<AsyncOperation>(gUnloadUnusedAssets());
}

ORVEX_SCRIPT_CLASS(Resources, "OrvexEngine.dll", "OrvexEngine", "Resources", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    // The members that take a type pass its runtime class, as the API's other typed calls do.
    ORVEX_METHOD_OVERLOAD(Load, Ref<Object> (*)(const ScriptString&));
    ORVEX_METHOD(UnloadAsset);
    ORVEX_METHOD(UnloadUnusedAssets);
}

void DefineResourcesClasses()
{
    Resources::StaticClass();
}
} // namespace OrvexEngine
