#include "Runtime/Scripting/Bindings/AssetBundleNatives.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/Bindings/ManagedTypeMatch.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleCreateRequest.h"
#include "ScriptAPI/AssetBundleRequest.h"

namespace
{
AssetBundle& AssetBundleOf(const ScriptingObject* self)
{
    return NativeAs<AssetBundle>(self);
}

bool MatchesType(Object& object, const void* match)
{
    return static_cast<const ManagedTypeMatch*>(match)->Matching(object) != nullptr;
}

std::vector<Object*> CollectMatching(const ScriptingObject* self, const ScriptString& name, ScriptingClass* type,
                                     bool firstOnly)
{
    AssetBundle& bundle = AssetBundleOf(self);
    const ManagedTypeMatch match(type);
    std::vector<Object*> found;
    bundle.CollectAssets(std::string(name.View()), &MatchesType, &match, found, firstOnly);
    return found;
}

Ref<ScriptingObject> AssetBundleLoadAsset(const ScriptingObject* self, const ScriptString& name, ScriptingClass* type)
{
    const std::vector<Object*> found = CollectMatching(self, name, type, true);
    return found.empty() ? nullptr : WrapperOf(found.front());
}

Ref<ScriptingObject> AssetBundleLoadAssetWithSubAssets(const ScriptingObject* self, const ScriptString& name,
                                                       ScriptingClass* type)
{
    const std::vector<Object*> found = CollectMatching(self, name, type, false);
    std::vector<ManagedObject> wrappers;
    wrappers.reserve(found.size());
    for (Object* object : found)
        wrappers.push_back(GetManagedWrapperOfObject(object));
    return CreateManagedArrayFromObjects(wrappers.data(), int32_t(wrappers.size()), GetEngineObjectClass());
}
// The native request of a create-request handle; null when it has none. A handle of
// another class, or none, raises NullReferenceException.
::AssetBundleCreateRequest* CreateRequestOf(const ScriptingObject* self)
{
    const auto* handle = dynamic_cast<const OrvexEngine::AssetBundleCreateRequest*>(self);
    if (handle == nullptr)
        throw NullReferenceException("");
    if (handle->m_Ptr == nullptr)
        return nullptr;
    auto* request = dynamic_cast<::AssetBundleCreateRequest*>(handle->m_Ptr);
    if (request == nullptr)
        throw NullReferenceException("");
    return request;
}

Ref<ScriptingObject> AssetBundleCreateRequestGetAssetBundle(const ScriptingObject* self)
{
    ::AssetBundleCreateRequest* request = CreateRequestOf(self);
    if (request == nullptr || request->GetAssetBundleInstanceID() == 0)
        return nullptr;
    Object* bundle = PPtrToObject(request->GetAssetBundleInstanceID());
    if (bundle == nullptr || !bundle->IsDerivedFrom(ClassID(AssetBundle)))
        return nullptr;
    return WrapperOf(bundle);
}

void AssetBundleCreateRequestDisableCompatibilityChecks(const ScriptingObject* self)
{
    ::AssetBundleCreateRequest* request = CreateRequestOf(self);
    if (request == nullptr)
        throw NullReferenceException("");
    request->SetEnableCompatibilityChecks(false);
}
} // namespace

void RegisterAssetBundleNatives()
{
    RegisterInternalCall("OrvexEngine.AssetBundle::LoadAsset_Internal", &AssetBundleLoadAsset);
    RegisterInternalCall("OrvexEngine.AssetBundle::LoadAssetWithSubAssets_Internal", &AssetBundleLoadAssetWithSubAssets);
    RegisterInternalCall("OrvexEngine.AssetBundleCreateRequest::get_assetBundle", &AssetBundleCreateRequestGetAssetBundle);
    RegisterInternalCall("OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
                         &AssetBundleCreateRequestDisableCompatibilityChecks);
}
