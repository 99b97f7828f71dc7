#include "Runtime/Scripting/Bindings/ResourceNatives.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/Bindings/ManagedTypeMatch.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "ScriptAPI/YieldInstructions.h"

namespace
{
// An entry of LoadAll's folder: the path itself, anything below it, or (for a path ending
// in "/") anything it begins. The path is lower case already; stored paths are compared
// without case.
bool IsInFolder(const std::string& entryPath, const std::string& folder)
{
    if (entryPath.size() < folder.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
    {
        if (ToLowerASCII(entryPath[i]) != folder[i])
            return false;
    }
    return entryPath.size() == folder.size() || folder.empty() || entryPath[folder.size()] == '/' ||
           folder.back() == '/';
}

// The resource as the type asks for it: the object itself, or for a game object its
// first component of the type. Dependencies are loaded before the object is handed out.
ManagedObject ResourceOfType(const PPtr<Object>& reference, const ManagedTypeMatch& match)
{
    Object* object = PPtrToObject(reference.GetInstanceID());
    if (object == nullptr)
        return nullptr;
    if (ResourceManager* manager = GetResourceManagerPtr())
        manager->PreloadDependencies(object->GetInstanceID());
    return match.MatchingOrComponent(*object);
}

Ref<ScriptingObject> ResourcesLoad(const ScriptString& path, ScriptingClass* type)
{
    const ManagedTypeMatch match(type);
    ResourceManager* manager = GetResourceManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const ResourceManager::range range = manager->GetPathRange(ToLowerASCII(path.View()));
    for (auto it = range.first; it != range.second; ++it)
    {
        if (ManagedObject found = ResourceOfType(it->second, match))
            return Ref<ScriptingObject>(found);
    }
    return nullptr;
}

Ref<ScriptingObject> ResourcesLoadAll(const ScriptString& path, ScriptingClass* type)
{
    if (path.IsNull())
        throw ArgumentException("Input path is null.");
    const ManagedTypeMatch match(type);
    const std::string folder = ToLowerASCII(path.View());
    std::vector<ManagedObject> found;
    if (ResourceManager* manager = GetResourceManagerPtr())
    {
        // Loading may read the resource table's file again: walk a copy.
        const ResourceManager::range range = manager->GetAllResources();
        std::vector<PPtr<Object>> entries;
        for (auto it = range.first; it != range.second; ++it)
        {
            if (IsInFolder(it->first, folder))
                entries.push_back(it->second);
        }
        for (const PPtr<Object>& entry : entries)
        {
            if (ManagedObject object = ResourceOfType(entry, match))
                found.push_back(object);
        }
    }
    return CreateManagedArrayFromObjects(found.data(), int32_t(found.size()), GetEngineObjectClass());
}

Ref<ScriptingObject> ResourcesFindObjectsOfTypeAll(ScriptingClass* type)
{
    return FindObjectsOfTypeImpl(SystemTypeOf(type), kFindAllObjects);
}

void ResourcesUnloadAsset(ScriptingObject* assetToUnload)
{
    UnloadObjectFromScript(ManagedObjectGetCachedPtr(assetToUnload));
}

Ref<ScriptingObject> ResourcesUnloadUnusedAssets()
{
    Ref<OrvexEngine::AsyncOperation> handle = NewScriptObject<OrvexEngine::AsyncOperation>();
    // The handle keeps the reference the queue hands out; its destructor drops it.
    handle->m_Ptr = CreateUnloadUnusedAssetsOperation(1);
    return handle;
}

const TextAsset& TextAssetOf(const ScriptingObject* self)
{
    return NativeAs<TextAsset>(self);
}

ScriptString TextAssetGetText(const ScriptingObject* self)
{
    // Text ends at the first zero byte, as a C string does.
    return ScriptString(TextAssetOf(self).GetScriptText().c_str());
}

ScriptArray<uint8_t> TextAssetGetBytes(const ScriptingObject* self)
{
    const std::string& data = TextAssetOf(self).GetScriptText();
    ScriptArray<uint8_t> bytes = ScriptArray<uint8_t>::New(int32_t(data.size()));
    for (int32_t i = 0; i < int32_t(data.size()); ++i)
        bytes[i] = uint8_t(data[size_t(i)]);
    return bytes;
}
} // namespace

void RegisterResourceNatives()
{
    RegisterInternalCall("OrvexEngine.Resources::Load", &ResourcesLoad);
    RegisterInternalCall("OrvexEngine.Resources::LoadAll", &ResourcesLoadAll);
    RegisterInternalCall("OrvexEngine.Resources::FindObjectsOfTypeAll", &ResourcesFindObjectsOfTypeAll);
    RegisterInternalCall("OrvexEngine.Resources::UnloadAsset", &ResourcesUnloadAsset);
    RegisterInternalCall("OrvexEngine.Resources::UnloadUnusedAssets", &ResourcesUnloadUnusedAssets);
    RegisterInternalCall("OrvexEngine.TextAsset::get_text", &TextAssetGetText);
    RegisterInternalCall("OrvexEngine.TextAsset::get_bytes", &TextAssetGetBytes);
}
