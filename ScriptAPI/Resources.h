#pragma once
// Loading what the build stored in the resources folders, by path and type.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/YieldInstructions.h"

namespace OrvexEngine
{
class Resources : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Resources)
public:
    // The first resource stored under the path (A-Z in any case) that is of the type, or a
    // component of the type on the first resource game object that has one; null when none.
    static Ref<Object> Load(const ScriptString& path);
    static Ref<Object> Load(const ScriptString& path, ScriptingClass* systemTypeInstance);
    template <class T> static Ref<T> Load(const ScriptString& path);

    // Every such resource stored under the path or in the folder of that path.
    static ScriptArray<Ref<Object>> LoadAll(const ScriptString& path, ScriptingClass* systemTypeInstance);
    template <class T> static ScriptArray<Ref<T>> LoadAll(const ScriptString& path);

    // Every live object of the type, stored assets and hidden or inactive objects included,
    // ordered by instance ID.
    static ScriptArray<Ref<Object>> FindObjectsOfTypeAll(ScriptingClass* type);
    template <class T> static ScriptArray<Ref<T>> FindObjectsOfTypeAll();

    // Null for null; otherwise each element as a T (InvalidCastException for one that is not).
    template <class T> static ScriptArray<Ref<T>> ConvertObjects(const ScriptArray<Ref<Object>>& rawObjects);

    // Frees the in-memory copy of a stored asset; a later use through a reference loads it again.
    static void UnloadAsset(const Ref<Object>& assetToUnload);
    // Starts the unload of the assets nothing refers to; the AsyncOperation that tracks it.
    static Ref<AsyncOperation> UnloadUnusedAssets();

};

template <class T> Ref<T> Resources::Load(const ScriptString& path)
{
    return CastObject<T>(Load(path, T::StaticClass()));
}

template <class T> ScriptArray<Ref<T>> Resources::LoadAll(const ScriptString& path)
{
    return ConvertObjects<T>(LoadAll(path, T::StaticClass()));
}

template <class T> ScriptArray<Ref<T>> Resources::FindObjectsOfTypeAll()
{
    return ConvertObjects<T>(FindObjectsOfTypeAll(T::StaticClass()));
}

template <class T> ScriptArray<Ref<T>> Resources::ConvertObjects(const ScriptArray<Ref<Object>>& rawObjects)
{
    return CastObjectArray<T>(rawObjects);
}

void DefineResourcesClasses();
} // namespace OrvexEngine
