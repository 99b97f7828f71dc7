#include "Runtime/Mono/ScriptingManager.h"
#include <algorithm>
#include <cstring>
#include <string>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/InternalCalls.h"

namespace
{
// The wrapper table's first element, for reads that need no manager lookup.
const ManagedClass* gWrapperClasses = nullptr;
size_t gWrapperClassCount = 0;
} // namespace

ScriptingManager::ScriptingManager(MemoryLabel label) : GlobalGameManager(label)
{
    SetScriptingManagerServices(this);
}

ScriptingManager::~ScriptingManager()
{
    if (GetScriptingManagerServices() == this)
        SetScriptingManagerServices(nullptr);
    // The registry's references go with it; caches still used elsewhere stay alive.
    std::map<uint32_t, MonoScriptCache*> caches;
    {
        Mutex::AutoLock lock(m_ScriptCacheLock);
        caches.swap(m_ScriptCaches);
    }
    for (auto& entry : caches)
        entry.second->Release();
    if (gWrapperClasses == m_WrapperClasses.data())
    {
        gWrapperClasses = nullptr;
        gWrapperClassCount = 0;
    }
}

ManagedClass ScriptingManager::WrapperClassForClassID(int classID) const
{
    if (classID < 0 || size_t(classID) >= m_WrapperClasses.size())
        return nullptr;
    return m_WrapperClasses[size_t(classID)];
}

int ScriptingManager::ClassIDForWrapperClass(ManagedClass klass) const
{
    auto found = std::lower_bound(m_ClassToID.begin(), m_ClassToID.end(), klass,
                                  [](const std::pair<ManagedClass, int>& pair, ManagedClass k) {
                                      return std::less<ManagedClass>()(pair.first, k);
                                  });
    return found != m_ClassToID.end() && found->first == klass ? found->second : -1;
}

ManagedClass ScriptingManager::FindWrapperClassByName(int classID) const
{
    const char* name = Object::ClassIDToString(classID);
    if (name == nullptr || *name == '\0')
        return nullptr;
    ManagedClass objectClass = FindManagedClass("OrvexEngine.dll", "OrvexEngine", "Object");
    ManagedClass found = FindManagedClass("OrvexEngine.dll", "OrvexEngine", name);
    if (found == nullptr)
        found = FindManagedClass("OrvexEngine.dll", "OrvexEngine.Audio", name);
    if (found == nullptr || objectClass == nullptr || !ManagedClassIsSubclassOf(found, objectClass))
        return nullptr;
    return found;
}

void ScriptingManager::RebuildWrapperClasses()
{
    dynamic_array<int> classIDs(kMemTempAlloc);
    Object::FindAllDerivedClasses(ClassID(Object), classIDs, false);
    int highest = 0;
    for (int id : classIDs)
        highest = std::max(highest, id);
    const size_t size = classIDs.empty() ? 1 : size_t(highest) + 1;

    m_WrapperClasses.assign(size, nullptr);
    gWrapperClasses = m_WrapperClasses.data();
    gWrapperClassCount = m_WrapperClasses.size();
    m_ClassToID.clear();

    for (int id : classIDs)
    {
        ManagedClass own = FindWrapperClassByName(id);
        ManagedClass wrapper = own;
        for (int base = id; wrapper == nullptr && base != ClassID(Object);)
        {
            base = Object::GetSuperClassID(base);
            wrapper = FindWrapperClassByName(base);
        }
        m_WrapperClasses[size_t(id)] = wrapper;
        if (own != nullptr)
            m_ClassToID.emplace_back(own, id);
    }
    // The first collected class ID of each class wins.
    std::stable_sort(m_ClassToID.begin(), m_ClassToID.end(),
                     [](const std::pair<ManagedClass, int>& a, const std::pair<ManagedClass, int>& b) {
                         return std::less<ManagedClass>()(a.first, b.first);
                     });
    m_ClassToID.erase(std::unique(m_ClassToID.begin(), m_ClassToID.end(),
                                  [](const std::pair<ManagedClass, int>& a, const std::pair<ManagedClass, int>& b) {
                                      return a.first == b.first;
                                  }),
                      m_ClassToID.end());
}

int ScriptingManager::GetScriptImageIndex(ManagedImage image) const
{
    for (int i = 0; i < GetScriptImageCount(); ++i)
    {
        if (GetScriptImage(i) == image)
            return i;
    }
    return -1;
}

MonoScriptCache* ScriptingManager::FindScriptCache(uint32_t keyHash) const
{
    Mutex::AutoLock lock(m_ScriptCacheLock);
    auto found = m_ScriptCaches.find(keyHash);
    return found != m_ScriptCaches.end() ? found->second : nullptr;
}

MonoScriptCache* ScriptingManager::RetainRegisteredScriptCache(uint32_t keyHash)
{
    Mutex::AutoLock lock(m_ScriptCacheLock);
    auto found = m_ScriptCaches.find(keyHash);
    if (found == m_ScriptCaches.end())
        return nullptr;
    // Under the lock: the registry's own reference cannot be dropped meanwhile.
    found->second->AddReference();
    return found->second;
}

void ScriptingManager::RegisterScriptCache(MonoScriptCache& cache)
{
    Mutex::AutoLock lock(m_ScriptCacheLock);
    if (m_ScriptCaches.count(cache.GetKeyHash()) != 0)
        return;
    // The cache's first reference, from its creation, is the registry's.
    m_ScriptCaches.emplace(cache.GetKeyHash(), &cache);
}

MonoScriptCache* ScriptingManager::RegisterBuiltScriptCache(MonoScriptCache& built)
{
    MonoScriptCache* registered = nullptr;
    {
        Mutex::AutoLock lock(m_ScriptCacheLock);
        auto found = m_ScriptCaches.find(built.GetKeyHash());
        if (found == m_ScriptCaches.end())
        {
            m_ScriptCaches.emplace(built.GetKeyHash(), &built);
            built.AddReference();
            return &built;
        }
        registered = found->second;
        registered->AddReference();
    }
    // Built in vain: only this caller held it.
    built.Release();
    return registered;
}

void ScriptingManager::UnregisterScriptCache(uint32_t keyHash, const MonoScriptCache* cache)
{
    MonoScriptCache* dropped = nullptr;
    {
        Mutex::AutoLock lock(m_ScriptCacheLock);
        auto found = m_ScriptCaches.find(keyHash);
        if (found == m_ScriptCaches.end() || (cache != nullptr && found->second != cache))
            return;
        // A reference taken under the lock keeps it registered.
        if (found->second->GetReferenceCount() > 1)
            return;
        dropped = found->second;
        m_ScriptCaches.erase(found);
    }
    dropped->Release();
}

ScriptingManager* GetScriptingManagerPtr()
{
    return static_cast<ScriptingManager*>(OptionalManagerByIndex(kMonoManager));
}

ScriptingManager& GetScriptingManager()
{
    return *GetScriptingManagerPtr();
}

MonoManager& GetMonoManager()
{
    return *static_cast<MonoManager*>(ManagerByIndex(kMonoManager));
}

const CommonScriptingClasses& GetCommonScriptingClasses()
{
    static const CommonScriptingClasses empty;
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses() : empty;
}

int ClassIDForManagedClass(ManagedClass klass)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    int id = -1;
    for (ManagedClass current = klass; current != nullptr; current = ManagedClassGetParent(current))
    {
        if (common.engineObject == nullptr || !ManagedClassIsSubclassOf(current, common.engineObject))
            return -1;
        const char* name = ManagedClassGetName(current);
        if (std::strcmp(name, "ScriptableObject") == 0 && std::strcmp(ManagedClassGetNamespace(current), "OrvexEngine") == 0)
            name = "MonoBehaviour";
        id = Object::StringToClassID(name);
        const bool script =
            (common.monoBehaviour != nullptr && ManagedClassIsSubclassOf(current, common.monoBehaviour)) ||
            (common.scriptableObject != nullptr && ManagedClassIsSubclassOf(current, common.scriptableObject));
        if (id != -1)
        {
            const bool derived = IsDerivedFromClassID(id, ClassID(MonoBehaviour));
            if (script != derived)
                id = -1;
        }
        if (id != -1)
            return id;
    }
    return id;
}

ManagedObjectRef CreateManagedObjectOfClass(ManagedClass klass)
{
    return klass != nullptr ? ManagedObjectNew(klass) : nullptr;
}

ManagedClass FindEngineClass(const char* className, bool optional)
{
    return GetEngineScriptingClass(className, optional);
}

ManagedMethod FindManagedMethod(const char* assembly, const char* namespaceName, const char* className,
                                const char* methodName)
{
    ManagedClass klass = FindManagedClass(assembly, namespaceName, className);
    return klass != nullptr ? ManagedClassFindMethod(klass, methodName, -1) : nullptr;
}
