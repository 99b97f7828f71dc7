#pragma once
// The script manager (manager index 5): the build's script assets, the well-known managed
// classes, the managed wrapper class of each native class and its reverse, and the
// registry of per-class method caches. MonoManager (class 116) adds the assembly list.
// While it lives it is the bridge's script manager.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"

class MonoManager;
class MonoScriptCache;

class ScriptingManager : public GlobalGameManager, public ScriptingManagerServices
{
public:
    explicit ScriptingManager(MemoryLabel label);
    ~ScriptingManager() override;

    // Null when none; the ID must be a registered class ID.
    ManagedClass WrapperClassForClassID(int classID) const override;
    // -1 when the class is no native class's own wrapper.
    int ClassIDForWrapperClass(ManagedClass klass) const;
    // Fills the wrapper table from the registered classes and the engine assembly.
    virtual void RebuildWrapperClasses();
    virtual bool ScriptingManagerHook() const { return false; }

    ManagedImage GetScriptImage(int index) const override = 0;
    int GetScriptImageCount() const override = 0;
    int GetScriptImageIndex(ManagedImage image) const;

    // The registry is locked: loading threads bind script assets and components too.
    MonoScriptCache* FindScriptCache(uint32_t keyHash) const;
    // The registered cache of the key with one reference more for the caller, or null.
    MonoScriptCache* RetainRegisteredScriptCache(uint32_t keyHash);
    // Registers the cache unless its key is registered already; its first reference, from
    // its creation, becomes the registry's.
    void RegisterScriptCache(MonoScriptCache& cache);
    // Registers a newly built cache and gives the caller one reference of it; when another
    // thread registered one for the key first, the caller gets that one and the built one is
    // freed.
    MonoScriptCache* RegisterBuiltScriptCache(MonoScriptCache& built);
    // Drops the registry's reference of that very cache when it is the last one.
    void UnregisterScriptCache(uint32_t keyHash, const MonoScriptCache* cache = nullptr);

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }
    CommonScriptingClasses& GetCommonClassesForFill() { return m_CommonClasses; }

    // The script assets of the build, by instance ID ascending.
    std::set<InstanceID>& GetScripts() { return m_Scripts; }
    const std::set<InstanceID>& GetScripts() const { return m_Scripts; }

protected:
    ManagedClass FindWrapperClassByName(int classID) const;
    std::set<InstanceID> m_Scripts;

private:
    CommonScriptingClasses m_CommonClasses;
    std::vector<ManagedClass> m_WrapperClasses;
    mutable Mutex m_ScriptCacheLock;
    std::map<uint32_t, MonoScriptCache*> m_ScriptCaches;
    std::vector<std::pair<ManagedClass, int>> m_ClassToID;
};

// The manager at index 5; null before it is loaded.
ScriptingManager* GetScriptingManagerPtr();
ScriptingManager& GetScriptingManager();
MonoManager& GetMonoManager();
const CommonScriptingClasses& GetCommonScriptingClasses();

// The native class a managed class maps to, walking its bases; -1 for none.
int ClassIDForManagedClass(ManagedClass klass);
// Null for null.
ManagedObjectRef CreateManagedObjectOfClass(ManagedClass klass);
// In namespace OrvexEngine of script image 0; a missing class is reported unless optional.
ManagedClass FindEngineClass(const char* className, bool optional = false);
// A method by class and name with any parameter count; null when missing, nothing logged.
ManagedMethod FindManagedMethod(const char* assembly, const char* namespaceName, const char* className,
                                const char* methodName);
