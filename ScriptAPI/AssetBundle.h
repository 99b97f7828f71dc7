#pragma once
// A loaded asset bundle, seen from scripts: its assets by name and type.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class AssetBundle : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(AssetBundle)
public:
    // The first asset stored under the name that is of the type, or null. A null name, an
    // empty name and a null type raise, checked in that order.
    Ref<Object> LoadAsset(const ScriptString& name, ScriptingClass* type);

    Ref<Object> LoadAsset_Internal(const ScriptString& name, ScriptingClass* type);
    // Every asset of the type stored under the name (all of the bundle's for an empty name).
    ScriptArray<Ref<Object>> LoadAssetWithSubAssets_Internal(const ScriptString& name, ScriptingClass* type);
};

void DefineAssetBundleClasses();
} // namespace OrvexEngine
