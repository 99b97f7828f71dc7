#include "ScriptAPI/AssetBundle.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*, const ScriptString&, ScriptingClass*)> gLoadAsset(
    "OrvexEngine.AssetBundle::LoadAsset_Internal(System.String,System.Type)");
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*, const ScriptString&, ScriptingClass*)>
    gLoadAssetWithSubAssets("OrvexEngine.AssetBundle::LoadAssetWithSubAssets_Internal(System.String,System.Type)");
} // namespace

Ref<Object> AssetBundle::LoadAsset(const ScriptString& name, ScriptingClass* type)
{
    if (name.IsNull())
        throw NullReferenceException("The input asset name cannot be null.");
    if (name.ByteLength() == 0)
        throw ArgumentException("The input asset name cannot be empty.");
    if (type == nullptr)
        throw NullReferenceException("The input type cannot be null.");
    return LoadAsset_Internal(name, type);
}

Ref<Object> AssetBundle::LoadAsset_Internal(const ScriptString& name, ScriptingClass* type)
{
    return RefCast<Object>(gLoadAsset(this, name, type));
}

ScriptArray<Ref<Object>> AssetBundle::LoadAssetWithSubAssets_Internal(const ScriptString& name, ScriptingClass* type)
{
    return ScriptArray<Ref<Object>>(static_cast<ScriptingArray*>(gLoadAssetWithSubAssets(this, name, type).Get()));
}

ORVEX_SCRIPT_CLASS(AssetBundle, "OrvexEngine.dll", "OrvexEngine", "AssetBundle", Object,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    // Its members take a type as its runtime class, which calls by name do not pass.
}

void DefineAssetBundleClasses()
{
    AssetBundle::StaticClass();
}
} // namespace OrvexEngine
