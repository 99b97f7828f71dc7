#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SceneTransitions.h"

namespace
{
// A level manager an additive load takes from its level file besides the lightmap settings.
const int kAdditiveLevelManagerClassID = 196;
// Progress reached when the worker part is done; the main-thread part adds the rest.
const float kWorkerProgress = 0.9f;
// The local identifier of a shared-assets file's PreloadData.
const int64_t kPreloadDataLocalID = 1;

// Streams of files read from containers cannot be opened again: they stay.
void CloseStreamUnlessKept(PersistentManager& manager, const std::string& path)
{
    if (!path.empty() && !manager.IsContainerStream(path))
        manager.UnloadStream(path, false);
}
} // namespace

LoadSceneOperation::LoadSceneOperation(const std::string& levelPath, const std::string& assetPath, int sceneIndex,
                                       int loadMode, bool mustCompleteNextFrame)
    : LoadOperation(nullptr, 0), m_AllowSceneActivation(true), m_PreloadList(kMemSerialization),
      m_SceneIndex(sceneIndex), m_LevelPath(levelPath), m_AssetPath(assetPath), m_LoadMode(loadMode),
      m_MustCompleteNextFrame(mustCompleteNextFrame), m_ObjectQueues(kMemSerialization)
{
}

LoadSceneOperation::~LoadSceneOperation() = default;

bool LoadSceneOperation::IsLoadedFromLevelFile(int classID, int loadMode)
{
    if (IsDerivedFromClassID(classID, ClassID(GlobalGameManager)))
        return false;
    if (loadMode == kLoadSceneAdditive && IsDerivedFromClassID(classID, ClassID(LevelGameManager)))
        return classID == ClassID(LightmapSettings) || classID == kAdditiveLevelManagerClassID;
    return true;
}

bool LoadSceneOperation::IsSceneObjectClass(int classID)
{
    static const int kAssetClasses[] = {ClassID(Material), ClassID(Sprite), ClassID(Texture), ClassID(Mesh),
                                        ClassID(AnimationClip)};
    for (int assetClass : kAssetClasses)
    {
        if (IsDerivedFromClassID(classID, assetClass))
            return false;
    }
    return true;
}

void LoadSceneOperation::CollectPreloadList(PersistentManager& manager)
{
    const InstanceID preloadID = manager.InstanceIDFromPathAndLocalID(m_AssetPath, kPreloadDataLocalID);
    LockObjectCreation();
    Object* object = Object::IDToPointer(preloadID);
    UnlockObjectCreation();
    if (object == nullptr)
    {
        // Read here; it waits in the activation queue with everything else this load reads.
        manager.LoadObjectsOfList(&preloadID, 1);
        object = manager.InstanceIDToObjectLocked(preloadID);
    }
    if (object == nullptr || !object->IsDerivedFrom(ClassID(PreloadData)))
        return;
    const PreloadData& preloadData = static_cast<const PreloadData&>(*object);
    for (const PPtr<Object>& asset : preloadData.m_Assets)
        m_PreloadList.push_back(asset.GetInstanceID());
    // The objects of the asset bundles named by "m_Dependencies" are not added: the bundle
    // registry is main-thread only and this runs on the preload thread, so they load when
    // first referenced instead of ahead.
}

void LoadSceneOperation::SelectLevelObjects(PersistentManager& manager, dynamic_array<int64_t>& keptPathIDs,
                                            dynamic_array<int>& scenePositions)
{
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    dynamic_array<int> classIDs(kMemTempAlloc);
    manager.Lock();
    manager.GetObjectsOfFile(m_LevelPath, pathIDs, classIDs);
    for (size_t i = 0; i < pathIDs.size(); ++i)
    {
        if (!IsLoadedFromLevelFile(classIDs[i], m_LoadMode))
            continue;
        if (IsSceneObjectClass(classIDs[i]))
            scenePositions.push_back(int(keptPathIDs.size()));
        keptPathIDs.push_back(pathIDs[i]);
    }
    manager.Unlock();
}

void LoadSceneOperation::Perform()
{
    BeginProceduralLoad();
    PersistentManager& manager = *GetPersistentManager();
    if (!m_AssetPath.empty())
        CollectPreloadList(manager);

    dynamic_array<int64_t> keptPathIDs(kMemTempAlloc);
    dynamic_array<int> scenePositions(kMemTempAlloc);
    if (!m_LevelPath.empty())
    {
        // Reported, and the load goes on with whatever can be read.
        const std::string error = manager.GetLoadErrorMessage(m_LevelPath);
        if (!error.empty())
            ErrorString(error.c_str());
        SelectLevelObjects(manager, keptPathIDs, scenePositions);
    }

    LoadProgress progress;
    progress.progress = &ProgressValue();
    progress.weight = kWorkerProgress;
    progress.total = float(keptPathIDs.size() + m_PreloadList.size());
    progress.callback = &LoadOperation::QueueIfEarly;
    progress.userData = &GetIDQueue();

    manager.LoadObjectsOfList(m_PreloadList.data(), int(m_PreloadList.size()), &progress);
    if (!m_AssetPath.empty())
        manager.LoadFileObjects(m_AssetPath, nullptr, nullptr, -1, false, &progress);
    manager.CopyQueuedIDs(GetIDQueue());

    manager.Lock();
    if (!m_LevelPath.empty())
    {
        dynamic_array<InstanceID> levelIDs(kMemTempAlloc);
        manager.LoadFileObjects(m_LevelPath, keptPathIDs.data(), &levelIDs, int(keptPathIDs.size()), true,
                                &progress);
        dynamic_array<InstanceID> sceneIDs(kMemTempAlloc);
        for (int position : scenePositions)
        {
            if (size_t(position) < levelIDs.size() && levelIDs[position] != 0)
                sceneIDs.push_back(levelIDs[position]);
        }
        manager.TakeQueuedObjects(sceneIDs.data(), int(sceneIDs.size()), m_ObjectQueues);
    }
    manager.CopyQueuedIDs(GetIDQueue());
    CloseStreamUnlessKept(manager, m_LevelPath);
    CloseStreamUnlessKept(manager, m_AssetPath);
    manager.Unlock();

    ProgressValue().store(kWorkerProgress);
}

void LoadSceneOperation::IntegrateMainThread()
{
    // A level or one of its asset files that could not be read: the scene is not what the
    // game expects, so the run ends once this frame is done.
    EndPlayerOnDeferredDataFileFailure();
    LoadOperation::IntegrateMainThread();
    switch (m_LoadMode)
    {
    case kLoadSceneSingle:
        CompleteLevelLoad(m_SceneIndex, m_LevelPath, m_ObjectQueues);
        break;
    case kLoadSceneAdditive:
        AwakeLoadedObjects(m_LevelPath, m_ObjectQueues, kLoadSceneAdditive);
        break;
    case kLoadMainData:
        AwakeMainData(m_ObjectQueues);
        break;
    default:
        ErrorString("Unknown scene load mode; the loaded objects are not activated");
        break;
    }
    m_PreloadList.clear();
    m_ObjectQueues.FreeAll();
    GetIDQueue().FreeAll();
    ProgressValue().store(1.0f);
}

LoadSceneOperation* CreateLoadSceneOperation(const std::string& levelPath, const std::string& assetPath,
                                             int sceneIndex, int loadMode, bool mustCompleteNextFrame)
{
    LoadSceneOperation* operation =
        new LoadSceneOperation(levelPath, assetPath, sceneIndex, loadMode, mustCompleteNextFrame);
    GetPreloadManager().AddToQueue(operation);
    if (loadMode == LoadSceneOperation::kLoadSceneSingle)
    {
        // Nobody holds it: it runs behind the scene load and goes when it is done.
        CreateUnloadUnusedAssetsOperation(1)->Release();
    }
    return operation;
}
