#pragma once
// Closes the serialized files nothing uses any more on the worker, then unloads the assets
// nothing refers to on the main thread. The worker waits for the main-thread part, so no
// load runs while assets are being collected.
#include <cstdint>
#include "Runtime/Serialize/PreloadManagerOperation.h"

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // The flag goes to the collector: non-zero also traces what scripts hold.
    explicit UnloadUnusedAssetsOperation(int32_t collectorFlag);

    void Perform() override;
    void IntegrateMainThread() override;
    bool MustCompleteNextFrame() override { return false; }
    bool LetsWorkerContinue() override { return false; }

    int32_t GetCollectorFlag() const { return m_CollectorFlag; }

private:
    int32_t m_CollectorFlag;
};

// Queued; the caller holds the returned reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(int32_t collectorFlag);
