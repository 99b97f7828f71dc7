#pragma once
// The operations of asset bundles that a coroutine can wait for: taking an asset out of a
// bundle, and making a bundle.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/YieldInstructions.h"

namespace OrvexEngine
{
class AssetBundleRequest : public AsyncOperation
{
    ORVEX_SCRIPT_CLASS_BODY(AssetBundleRequest)
public:
    // From the bundle by path and type; a request without bundle raises NullReferenceException.
    Ref<Object> get_asset() const;
    ScriptArray<Ref<Object>> get_allAssets() const;

    Ref<AssetBundle> m_AssetBundle;
    ScriptString m_Path;
    // A System.Type object.
    Ref<ScriptingObject> m_Type;
};

class AssetBundleCreateRequest : public AsyncOperation
{
    ORVEX_SCRIPT_CLASS_BODY(AssetBundleCreateRequest)
public:
    // The bundle the request produced; null without native request or before it has one.
    Ref<AssetBundle> get_assetBundle() const;
    // Before the request completes: the bundle is made without its compatibility checks.
    void DisableCompatibilityChecks();
};

void DefineAssetBundleRequestClasses();
} // namespace OrvexEngine
