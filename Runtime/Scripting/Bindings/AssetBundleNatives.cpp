#include "Runtime/Scripting/Bindings/AssetBundleNatives.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/NativeObjectOfClass.h"
#include "Runtime/Scripting/Bindings/ManagedTypeMatch.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/AssetBundle.h"

namespace
{
AssetBundle& AssetBundleOf(const ScriptingObject* self)
{
    return NativeObjectOf<AssetBundle>(self, ClassID(AssetBundle));
}

bool MatchesType(Object& object, const void* match)
{
    return static_cast<const ManagedTypeMatch*>(match)->Matching(object) != nullptr;
}

std::vector<Object*> CollectMatching(const ScriptingObject* self, const ScriptString& name, ScriptingObject* type,
                                     bool firstOnly)
{
    AssetBundle& bundle = AssetBundleOf(self);
    const ManagedTypeMatch match(type);
    std::vector<Object*> found;
    bundle.CollectAssets(std::string(name.View()), &MatchesType, &match, found, firstOnly);
    return found;
}

Ref<ScriptingObject> AssetBundleLoadAsset(const ScriptingObject* self, const ScriptString& name, ScriptingObject* type)
{
    const std::vector<Object*> found = CollectMatching(self, name, type, true);
    return found.empty() ? nullptr : Ref<ScriptingObject>(GetManagedWrapperOfObject(found.front()));
}

Ref<ScriptingObject> AssetBundleLoadAssetWithSubAssets(const ScriptingObject* self, const ScriptString& name,
                                                       ScriptingObject* type)
{
    const std::vector<Object*> found = CollectMatching(self, name, type, false);
    std::vector<ManagedObject> wrappers;
    wrappers.reserve(found.size());
    for (Object* object : found)
        wrappers.push_back(GetManagedWrapperOfObject(object));
    return CreateManagedArrayFromObjects(wrappers.data(), int32_t(wrappers.size()), GetEngineObjectClass());
}
} // namespace

void RegisterAssetBundleNatives()
{
    RegisterInternalCall("OrvexEngine.AssetBundle::LoadAsset_Internal", &AssetBundleLoadAsset);
    RegisterInternalCall("OrvexEngine.AssetBundle::LoadAssetWithSubAssets_Internal", &AssetBundleLoadAssetWithSubAssets);
}
