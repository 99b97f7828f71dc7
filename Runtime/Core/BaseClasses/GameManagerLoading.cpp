#include "Runtime/Core/BaseClasses/GameManagerLoading.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/GameManager.h"
#include "Runtime/Core/BaseClasses/LoadedObjectQueuesInterface.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include <algorithm>

namespace
{
struct StoredManager
{
    int classID;
    InstanceID instanceID;
};

typedef dynamic_array<StoredManager> StoredManagers;

// The global managers stored in the file, by class ID. With no persistent manager there
// are no stored files and so none.
void FindGlobalManagersInFile(const std::string& path, StoredManagers& found)
{
    PersistentManagerInterface* persistentManager = GetPersistentManagerInterface();
    if (persistentManager == nullptr)
        return;
    persistentManager->Lock();
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    dynamic_array<int> classIDs(kMemTempAlloc);
    persistentManager->GetObjectsOfFile(path, pathIDs, classIDs);
    for (size_t i = 0; i < pathIDs.size() && i < classIDs.size(); ++i)
    {
        // Stored class IDs may be anything; the derivation test answers false out of range.
        if (!IsDerivedFromClassID(classIDs[i], ClassID(GlobalGameManager)))
            continue;
        const InstanceID instanceID = persistentManager->InstanceIDFromPathAndLocalID(path, pathIDs[i]);
        auto same = std::find_if(found.begin(), found.end(),
                                 [&](const StoredManager& entry) { return entry.classID == classIDs[i]; });
        if (same != found.end())
            same->instanceID = instanceID;
        else
            found.push_back(StoredManager{classIDs[i], instanceID});
    }
    persistentManager->Unlock();
}

Object* LoadGlobalManagerOfClass(int classID, const StoredManagers& stored)
{
    for (const StoredManager& entry : stored)
    {
        if (entry.classID == classID)
            return PPtrToObject(entry.instanceID);
    }
    return nullptr;
}

Object* CreateManagerFromCode(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->AfterLoad(AfterLoadMode::Default);
    manager->SetName(Object::ClassIDToString(classID));
    return manager;
}

void CollectLiveGameManagers(dynamic_array<Object*>& managers)
{
    Object::FindObjectsOfType(ClassID(GameManager), &managers, false);
}

// Every slot gets the one live manager of its class; none or several leave it empty.
std::string ValidateGlobalManagers()
{
    dynamic_array<Object*> managers(kMemTempAlloc);
    CollectLiveGameManagers(managers);

    ManagerTable& table = GetManagerTable();
    std::string error;
    for (int i = 0; i < kManagerCount; ++i)
    {
        const int expected = table.expectedClassIDs[i];
        table.managers[i] = nullptr;
        if (expected == -1)
            continue;
        Object* match = nullptr;
        int count = 0;
        for (Object* manager : managers)
        {
            if (manager->IsDerivedFrom(expected))
            {
                match = manager;
                ++count;
            }
        }
        if (count == 1)
        {
            table.managers[i] = match;
            continue;
        }
        if (i >= kGlobalManagerCount)
            continue;
        error += count == 0 ? " Missing " : " Too many instances of ";
        error += Object::ClassIDToString(expected);
    }
    return error;
}
} // namespace

std::string PreloadGlobalManagers(const std::string& mainDataPath)
{
    static const int kPreloadedManagers[] = {kPlayerSettings,         kInputManager,
                                             kBuildSettings,          kGraphicsSettings,
                                             kQualitySettings,        kRuntimeInitializeOnLoadManager,
                                             kCloudWebServicesManager};

    StoredManagers stored(kMemTempAlloc);
    FindGlobalManagersInFile(mainDataPath, stored);

    ManagerTable& table = GetManagerTable();
    for (int i = 0; i < int(sizeof(kPreloadedManagers) / sizeof(kPreloadedManagers[0])); ++i)
    {
        const int index = kPreloadedManagers[i];
        const int expected = table.expectedClassIDs[index];
        // A manager whose class is not in this build cannot be stored for it.
        if (expected == -1)
            continue;
        Object* manager = LoadGlobalManagerOfClass(expected, stored);
        table.managers[index] = manager;
        if (manager == nullptr || !manager->IsDerivedFrom(expected))
        {
            // An object of another class must not stay where code expects this one.
            table.managers[index] = nullptr;
            std::string error;
            FormatString(error, "Could..... not preload global game manager #%i   i=%i", index, i);
            return error;
        }
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const std::string& mainDataPath)
{
    StoredManagers stored(kMemTempAlloc);
    FindGlobalManagersInFile(mainDataPath, stored);

    ManagerTable& table = GetManagerTable();
    for (int i = 0; i < kGlobalManagerCount; ++i)
    {
        const int expected = table.expectedClassIDs[i];
        if (expected == -1)
            continue;
        Object* manager = LoadGlobalManagerOfClass(expected, stored);
        if (manager == nullptr)
        {
            manager = CreateManagerFromCode(expected);
            LogPrintf("Loading manager failed, creating from code %d\n", expected);
        }
        table.managers[i] = manager;
    }

    const std::string error = ValidateGlobalManagers();
    if (!error.empty())
    {
        std::string text;
        FormatString(text, "PlayerLoadGlobalManagers: %s\n", error.c_str());
        return text;
    }

    if (PersistentManagerInterface* persistentManager = GetPersistentManagerInterface())
        persistentManager->ReserveInstanceIDRange();
    Object::SkipReservedRuntimeIDs();
    return std::string();
}

void RegisterLoadedGameManagers(LoadedObjectQueuesInterface& queues)
{
    queues.AwakeQueue(0, AfterLoadMode::LoadedFromFile);
    queues.FreeQueue(0);

    // Grouped by exact class, each group in address order.
    dynamic_array<Object*> managers(kMemTempAlloc);
    CollectLiveGameManagers(managers);
    std::sort(managers.begin(), managers.end(),
              [](const Object* a, const Object* b)
              {
                  if (a->GetClassID() != b->GetClassID())
                      return a->GetClassID() < b->GetClassID();
                  return std::less<const Object*>()(a, b);
              });

    ManagerTable& table = GetManagerTable();
    for (int i = 0; i < kManagerCount; ++i)
    {
        const int expected = table.expectedClassIDs[i];
        if (expected == -1)
        {
            table.managers[i] = nullptr;
            continue;
        }
        Object* const* first =
            std::find_if(managers.begin(), managers.end(),
                         [&](const Object* manager) { return manager->GetClassID() == expected; });
        Object* const* last =
            std::find_if(first, static_cast<Object* const*>(managers.end()),
                         [&](const Object* manager) { return manager->GetClassID() != expected; });
        if (first == last)
        {
            table.managers[i] = CreateManagerFromCode(expected);
            continue;
        }
        if (last - first > 1)
        {
            std::string message;
            FormatString(message, "Multiple managers are loaded of type: %s",
                         Object::ClassIDToString(expected));
            ErrorString(message.c_str());
        }
        table.managers[i] = *first;
    }
}

void CollectLevelManagerIDs(dynamic_array<InstanceID>& output, bool onlyCollected)
{
    ManagerTable& table = GetManagerTable();
    for (int i = 0; i < kManagerCount; ++i)
    {
        Object* manager = table.managers[i];
        if (manager == nullptr || !manager->IsDerivedFrom(ClassID(LevelGameManager)))
            continue;
        if (onlyCollected)
        {
            const GameManager* gameManager = dynamic_cast<const GameManager*>(manager);
            if (gameManager == nullptr || !gameManager->IsCollectedWithScene())
                continue;
        }
        output.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers()
{
    dynamic_array<InstanceID> levelManagers(kMemTempAlloc);
    CollectLevelManagerIDs(levelManagers, false);
    // Managers are plain objects: destroying one immediately deletes it, and its cleanup
    // clears its slot. An ID whose object is already gone gives null, which does nothing.
    for (InstanceID instanceID : levelManagers)
        DestroySingleObject(Object::IDToPointer(instanceID));
}
