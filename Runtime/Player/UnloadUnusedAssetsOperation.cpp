#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/UnusedAssetCollector.h"

UnloadUnusedAssetsOperation::UnloadUnusedAssetsOperation(int32_t collectorFlag) : m_CollectorFlag(collectorFlag) {}

void UnloadUnusedAssetsOperation::Perform()
{
    GetPersistentManager()->UnloadUnusedStreams();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    CollectUnusedAssets(m_CollectorFlag != 0);
    ProgressValue().store(1.0f);
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(int32_t collectorFlag)
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation(collectorFlag);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}
