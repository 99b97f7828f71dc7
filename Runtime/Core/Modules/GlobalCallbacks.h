#pragma once
// Fixed lists of callback slots through which modules hook into points of the engine's
// life that the core runs without knowing the modules: registering takes the first empty
// slot (nothing when all are taken), unregistering clears every slot holding the
// function, running calls the set slots in slot order. Main thread only.
#include <string>

class LoadedObjectQueuesInterface;
class Camera;
struct IndexList;
struct RendererCullData;

template <class Function> struct CallbackArray
{
    enum
    {
        kSlotCount = 24
    };
    Function slots[kSlotCount] = {};

    bool Register(Function function)
    {
        for (Function& slot : slots)
        {
            if (slot == nullptr)
            {
                slot = function;
                return true;
            }
        }
        return false;
    }
    void Unregister(Function function)
    {
        for (Function& slot : slots)
        {
            if (slot == function)
                slot = nullptr;
        }
    }
    // A slot set or cleared by a running callback counts for the rest of the run.
    template <class... Arguments> void Invoke(Arguments&&... arguments)
    {
        for (int i = 0; i < kSlotCount; ++i)
        {
            if (slots[i] != nullptr)
                slots[i](arguments...);
        }
    }
    void Clear()
    {
        for (Function& slot : slots)
            slot = nullptr;
    }
};

typedef void (*GlobalCallback)();
typedef void (*SceneLoadCallback)(const std::string& sceneName, LoadedObjectQueuesInterface& queues, int loadMode);
typedef void (*CameraCallback)(Camera& camera);
typedef void (*CullingCallback)(IndexList* visibleLists, RendererCullData* rendererLists);

struct GlobalCallbacks
{
    // Run while a level is loaded, after its objects are active.
    CallbackArray<GlobalCallback> levelWasLoaded;
    // Run by no step; registrants unregister from it.
    CallbackArray<GlobalCallback> notRun1;
    // After a scene's objects were destroyed.
    CallbackArray<GlobalCallback> afterSceneUnload;
    CallbackArray<SceneLoadCallback> sceneLoadedBeforeAwake;
    CallbackArray<SceneLoadCallback> sceneLoadedAfterAwake;
    // After a level and its managers were activated, before the resets that follow.
    CallbackArray<GlobalCallback> didLoadLevel;
    CallbackArray<GlobalCallback> unused6;
    // End of the engine start-up without graphics, once the global managers are in.
    CallbackArray<GlobalCallback> initializedEngineNoGraphics;
    CallbackArray<GlobalCallback> beforeGfxDeviceCreation;
    CallbackArray<GlobalCallback> initializedEngineGraphics;
    CallbackArray<GlobalCallback> unused10;
    CallbackArray<GlobalCallback> unused11;
    CallbackArray<GlobalCallback> unused12;
    CallbackArray<GlobalCallback> unused13;
    // Player shutdown, before the engine's clean-up steps.
    CallbackArray<GlobalCallback> playerShutdown;
    CallbackArray<GlobalCallback> unused15;
    CallbackArray<GlobalCallback> notRun16;
    CallbackArray<GlobalCallback> notRun17;
    CallbackArray<CameraCallback> beforeCameraRender;
    CallbackArray<CameraCallback> standaloneCameraRender;
    CallbackArray<CullingCallback> afterCulling;
};

GlobalCallbacks& GetGlobalCallbacks();
