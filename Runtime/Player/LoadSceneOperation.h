#pragma once
// Loads a scene on the preload worker: first the assets its shared-assets file's
// PreloadData lists, then that whole file, then the scene's objects from its level file.
// The main thread integrates what was read in time slices and then activates the scene.
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/LoadOperation.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"

class PersistentManager;

class LoadSceneOperation : public LoadOperation
{
public:
    enum LoadMode
    {
        kLoadSceneSingle = 0,
        kLoadSceneAdditive = 1,
        kLoadMainData = 2,
    };

    LoadSceneOperation(const std::string& levelPath, const std::string& assetPath, int sceneIndex, int loadMode,
                       bool mustCompleteNextFrame);
    ~LoadSceneOperation() override;

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation = allow; }
    void Perform() override;
    void IntegrateMainThread() override;
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }

    // Whether a load of the mode reads an object of the class from a level file: never the
    // global managers, and an additive load keeps the running scene's level managers
    // except the lightmap settings (and class 196).
    static bool IsLoadedFromLevelFile(int classID, int loadMode);
    // Objects of a level file that belong to the scene, as opposed to assets stored there.
    static bool IsSceneObjectClass(int classID);

private:
    void CollectPreloadList(PersistentManager& manager);
    void SelectLevelObjects(PersistentManager& manager, dynamic_array<int64_t>& keptPathIDs,
                            dynamic_array<int>& scenePositions);

    bool m_AllowSceneActivation;
    dynamic_array<InstanceID> m_PreloadList;
    int m_SceneIndex;
    std::string m_LevelPath;
    std::string m_AssetPath;
    int m_LoadMode;
    bool m_MustCompleteNextFrame;
    LoadedObjectQueues m_ObjectQueues;
};

// Queued; the caller holds the returned reference. A single load also queues an unload of
// unused assets behind itself.
LoadSceneOperation* CreateLoadSceneOperation(const std::string& levelPath, const std::string& assetPath,
                                             int sceneIndex, int loadMode, bool mustCompleteNextFrame);
