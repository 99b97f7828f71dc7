#include "ScriptAPI/AssetBundleRequest.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SystemType.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetAssetBundle(
    "OrvexEngine.AssetBundleCreateRequest::get_assetBundle()");
InternalCallBinding<void(const ScriptingObject*)> gDisableCompatibilityChecks(
    "OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()");
} // namespace

Ref<Object> AssetBundleRequest::get_asset() const
{
    return m_AssetBundle->LoadAsset(m_Path, ClassOfType(m_Type.Get()));
}

ScriptArray<Ref<Object>> AssetBundleRequest::get_allAssets() const
{
    return m_AssetBundle->LoadAssetWithSubAssets_Internal(m_Path, ClassOfType(m_Type.Get()));
}

Ref<AssetBundle> AssetBundleCreateRequest::get_assetBundle() const
{
    return RefCast<AssetBundle>(gGetAssetBundle(this));
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    gDisableCompatibilityChecks(this);
}

ORVEX_SCRIPT_CLASS(AssetBundleRequest, "OrvexEngine.dll", "OrvexEngine", "AssetBundleRequest", AsyncOperation,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(m_AssetBundle);
    ORVEX_PRIVATE_FIELD(m_Path);
    ORVEX_PRIVATE_FIELD(m_Type);
    ORVEX_METHOD(get_asset);
    ORVEX_METHOD(get_allAssets);
}

ORVEX_SCRIPT_CLASS(AssetBundleCreateRequest, "OrvexEngine.dll", "OrvexEngine", "AssetBundleCreateRequest",
                   AsyncOperation, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_assetBundle);
    ORVEX_METHOD(DisableCompatibilityChecks);
}

void DefineAssetBundleRequestClasses()
{
    AssetBundleRequest::StaticClass();
    AssetBundleCreateRequest::StaticClass();
}
} // namespace OrvexEngine
