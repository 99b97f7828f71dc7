#include "Runtime/Serialize/SceneTransitions.h"
#include "Platform/Posix/TickClock.h"
#include "Runtime/Core/BaseClasses/GameManagerLoading.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/TickConversion.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"

namespace
{
enum
{
    // Delayed calls that wait for a level to be loaded.
    kDelayedCallsAfterLoad = 16,
};

void RunDelayedCallsAfterLoad()
{
    if (IsManagerPresent(kDelayedCallManager))
        GetDelayedCallManager().Update(kDelayedCallsAfterLoad);
}

void ApplyCurrentQualityLevel()
{
    if (GetEngineHooks().applyCurrentQualityLevel != nullptr)
        GetEngineHooks().applyCurrentQualityLevel();
}

void FlushRendererUpdatesAfterLoad()
{
    if (GetEngineHooks().flushRendererUpdates != nullptr)
        GetEngineHooks().flushRendererUpdates();
}

// The physics manager brings its scene settings in line with what was loaded.
void PhysicsManagerAfterLoad()
{
    if (Object* physics = OptionalManagerByIndex(kPhysicsManager))
        physics->AfterLoad(AfterLoadMode::Default);
}
} // namespace

void CollectUnkeptGameObjects(dynamic_array<InstanceID>& output)
{
    dynamic_array<Object*> gameObjects(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(GameObject), &gameObjects, false);
    for (Object* object : gameObjects)
    {
        if (!object->IsPersistent() && (object->GetHideFlags() & 4) == 0)
            output.push_back(object->GetInstanceID());
    }
}

void UnloadSceneObjects()
{
    const uint64_t start = TickClockNow();

    dynamic_array<InstanceID> ids(kMemTempAlloc);
    CollectUnkeptGameObjects(ids);
    // Roots first, which takes their children along; then whatever is left.
    for (InstanceID id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (object == nullptr || !object->IsDerivedFrom(ClassID(GameObject)))
            continue;
        Transform* transform = static_cast<Orvex::GameObject*>(object)->GetTransformPtr();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectImmediate(object);
    }
    for (InstanceID id : ids)
    {
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    }

    dynamic_array<InstanceID> levelManagers(kMemTempAlloc);
    CollectLevelManagerIDs(levelManagers, false);
    for (InstanceID id : levelManagers)
    {
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    }

    GetGlobalCallbacks().afterSceneUnload.Invoke();

    const double seconds = double(TicksToNanoseconds(TickClockNow() - start)) * 1e-9;
    LogPrintf("UnloadTime: %f ms\n", double(float(seconds) * 1000.0f));
}

void CallSceneAwakeCallbacks(const std::string& sceneName, LoadedObjectQueues& queues, int loadMode)
{
    GetGlobalCallbacks().sceneLoadedBeforeAwake.Invoke(sceneName, queues, loadMode);
    queues.AwakeAllSortedByInstanceID();
    GetGlobalCallbacks().sceneLoadedAfterAwake.Invoke(sceneName, queues, loadMode);
}

void AwakeLoadedObjects(const std::string& sceneName, LoadedObjectQueues& queues, int loadMode)
{
    queues.RegisterInstanceIDs();
    CallSceneAwakeCallbacks(sceneName, queues, loadMode);
}

void AwakeMainData(LoadedObjectQueues& queues)
{
    DestroyLevelManagers();
    queues.RegisterInstanceIDs();
    RegisterLoadedGameManagers(queues);
    CallSceneAwakeCallbacks("mainData", queues, 2);
    PhysicsManagerAfterLoad();
    // The GI scene data follows from the player's start-up once the load has finished.
    RunDelayedCallsAfterLoad();
    ApplyCurrentQualityLevel();
    FlushRendererUpdatesAfterLoad();
}

void AwakeLevelObjects(const std::string& sceneName, LoadedObjectQueues& queues)
{
    queues.RegisterInstanceIDs();
    RegisterLoadedGameManagers(queues);
    CallSceneAwakeCallbacks(sceneName, queues, 0);
    AfterLevelLoaded();
}

void AfterLevelLoaded()
{
    GetGlobalCallbacks().didLoadLevel.Invoke();
    if (GetEngineHooks().collectTempRenderTexturePool != nullptr)
        GetEngineHooks().collectTempRenderTexturePool(0);
    if (GetEngineHooks().invalidateGraphicsDeviceState != nullptr)
        GetEngineHooks().invalidateGraphicsDeviceState();
    ClearLogMessageOnceSet();
    FlushRendererUpdatesAfterLoad();
    PhysicsManagerAfterLoad();
    RunDelayedCallsAfterLoad();
    ApplyCurrentQualityLevel();
}
