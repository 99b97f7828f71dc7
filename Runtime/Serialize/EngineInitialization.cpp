#include "Runtime/Serialize/EngineInitialization.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Misc/EngineVersion.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/FileSystem/AsyncReadManager.h"

namespace
{
// The build revision printed beside the version.
const char* const kBuildRevision = "orvex-linux";
bool gGraphicsInitialized = false;

enum
{
    kRuntimePlatformIPhonePlayer = 8,
};

void LiveInstanceIDs(dynamic_array<InstanceID>& ids)
{
    ids.clear();
    Object::FindInstanceIDsOfType(ClassID(Object), &ids, false);
}

bool IsProtected(const Object& object)
{
    return (object.GetHideFlags() & 4) != 0;
}

// Destroys the live non-persistent game objects, the protected ones only with all.
void DestroyGameObjects(bool includeProtected)
{
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    LiveInstanceIDs(ids);
    for (InstanceID id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (object == nullptr || object->IsPersistent() || !object->IsDerivedFrom(ClassID(GameObject)))
            continue;
        if (!includeProtected && IsProtected(*object))
            continue;
        DestroyObjectImmediate(object);
    }
}

// Deletes the live objects that pass the filter; the caller holds the object lock.
template <class Filter> void DeleteObjects(Filter filter)
{
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    LiveInstanceIDs(ids);
    for (InstanceID id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (object != nullptr && filter(*object))
            DeleteObjectInternal(object);
    }
}
} // namespace

EngineHooks& GetEngineHooks()
{
    static EngineHooks hooks;
    return hooks;
}

int GetRuntimePlatform()
{
    return kRuntimePlatformIPhonePlayer;
}

bool InitializeEngine()
{
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    StartBatchDeleteThread();
    // Every class's callbacks were recorded by its library's registration call at start-up.
    Object::InitializeAllClasses();
    CreateAsyncReadManager();
    CreateMessageHandlers();
    SetupManagerClassIDs();
    if (GetEngineHooks().createTempRenderTexturePool != nullptr)
        GetEngineHooks().createTempRenderTexturePool();

    ModuleCallbackTable& modules = GetModuleCallbackTable();
    InitializeModules(modules);
    modules.initialize.Invoke(nullptr);

    if (GetEngineHooks().createScreenManager != nullptr)
        GetEngineHooks().createScreenManager();
    // The immediate-mode GUI manager and its state are made by the GUI module's start-up in
    // the module list above, and freed by its clean-up.
    Object::CallInitializeClassCallbacks();
    return true;
}

bool IsEngineGraphicsInitialized()
{
    return gGraphicsInitialized;
}

bool InitializeEngineGraphics()
{
    if (gGraphicsInitialized)
        return true;
    LogPrintf("Initialize engine version: %s (%s)\n", ORVEX_ENGINE_VERSION, kBuildRevision);
    CreateJobQueue();
    // The shader system's global state is made by the shader library's static initialiser
    // and released by its static clean-up.
    Object::CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
    GetBuiltinResourceManager().InitializeResources();
    // The error shader is fetched from the built-in resources on its first use.
    if (GetEngineHooks().preloadShaders != nullptr)
        GetEngineHooks().preloadShaders();
    gGraphicsInitialized = true;
    GetGlobalCallbacks().initializedEngineGraphics.Invoke();
    return true;
}

void CleanupEngineGraphics()
{
    if (!gGraphicsInitialized)
        return;
    GetBuiltinResourceManager().DestroyResources();
    gGraphicsInitialized = false;
}

void CleanupAllObjects()
{
    // The GI scene manager's clients go with the GI module's static clean-up; they hold
    // engine objects by instance ID only, so the objects may go first.
    DestroyGameObjects(false);
    DestroyGameObjects(true);

    // The persistent manager's lock first, as a loading thread takes them: the managers are
    // detached from their files while the object lock is held.
    PersistentManagerInterface* persistentManager = GetPersistentManagerInterface();
    if (persistentManager != nullptr)
        persistentManager->Lock();
    LockObjectCreation();
    // The cached text meshes point at the fonts about to go.
    if (TextRendering::ITextRendering* text = GetTextRenderingInterface())
        text->FlushTextMeshCache();
    if (GetEngineHooks().clearTempRenderTexturePool != nullptr)
        GetEngineHooks().clearTempRenderTexturePool();
    DeleteObjects([](Object& object) { return !IsProtected(object) && !object.IsDerivedFrom(ClassID(GameManager)); });
    DeleteObjects([](Object& object) { return !object.IsDerivedFrom(ClassID(GameManager)); });

    for (int index = kManagerCount - 1; index >= 1; --index)
    {
        Object* manager = OptionalManagerByIndex(index);
        if (manager == nullptr)
            continue;
        if (persistentManager != nullptr)
            persistentManager->DetachObjectFromFile(manager->GetInstanceID(), false);
        DeleteObjectInternal(manager);
        SetManagerByIndex(index, nullptr);
    }
    DeleteObjects([](Object&) { return true; });
    // Slot 0 was deleted with everything else above.
    SetManagerByIndex(0, nullptr);

    if (GetEngineHooks().stopScreenshotWorker != nullptr)
        GetEngineHooks().stopScreenshotWorker();
    UnlockObjectCreation();
    if (persistentManager != nullptr)
        persistentManager->Unlock();
}

void CleanupEngine()
{
    if (GetEngineHooks().notifyGraphicsDeviceOfCleanup != nullptr)
        GetEngineHooks().notifyGraphicsDeviceOfCleanup();
    CleanupAllObjects();
    // The deletion worker may still be running destructors of the objects just deleted (a
    // camera gives its shadow maps back to the render-texture pool): they finish before the
    // classes, modules and the pool they use go.
    WaitForBatchDeletion();
    Object::CleanupAllClasses();
    ModuleCallbackTable& modules = GetModuleCallbackTable();
    InitializeModules(modules);
    modules.cleanup.Invoke();
    if (GetEngineHooks().destroyTempRenderTexturePool != nullptr)
        GetEngineHooks().destroyTempRenderTexturePool();
    CleanupEngineGraphics();
    StopBatchDeleteThread();
    DestroyJobQueue();
    if (GetEngineHooks().destroyScreenManager != nullptr)
        GetEngineHooks().destroyScreenManager();
    ClearLogListeners();
}
