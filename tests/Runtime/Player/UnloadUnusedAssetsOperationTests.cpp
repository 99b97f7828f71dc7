#include <gtest/gtest.h>
#include <string>
#include "PlayerTestSupport.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
class UnloadUnusedAssetsOperationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { playertest::RegisterPlayerClasses(); }
    void SetUp() override { CreatePersistentManager(); }
    void TearDown() override
    {
        ReleasePreloadManager();
        DestroyPersistentManager();
    }
};
} // namespace

TEST_F(UnloadUnusedAssetsOperationTest, HoldsTheWorkerAndCompletesOnlyWhenItsFrameComes)
{
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation(1);
    EXPECT_EQ(1, operation->GetCollectorFlag());
    EXPECT_EQ(2, operation->GetRetainCount()) << "the creator's and the queue's";
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());
    EXPECT_FALSE(operation->MustCompleteNextFrame());
    EXPECT_FALSE(operation->LetsWorkerContinue());
    EXPECT_TRUE(operation->IntegrateTimeSliced(4));
    EXPECT_EQ(0.0f, operation->GetProgress());
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(1.0f, operation->GetProgress());
    EXPECT_EQ(1, operation->GetRetainCount());
    operation->Release();
}

TEST_F(UnloadUnusedAssetsOperationTest, ClosesUnusedFilesOnTheWorkerThenCollectsUnusedAssets)
{
    PreloadData* unused = playertest::ProduceManager<PreloadData>();
    ASSERT_NE(nullptr, unused);
    const InstanceID unusedID = unused->GetInstanceID();

    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation(1);
    const std::string log = CaptureLog([] { GetPreloadManager().WaitForAllAsyncOperationsToComplete(); });
    WaitForBatchDeletion();
    ASSERT_TRUE(operation->IsDone());
    operation->Release();

    const size_t files = log.find("Unloading 0 Unused Serialized files (Serialized files now loaded: 0)\n");
    const size_t assets = log.find("unused Assets to reduce memory usage");
    ASSERT_NE(std::string::npos, files) << log;
    ASSERT_NE(std::string::npos, assets) << log;
    EXPECT_LT(files, assets) << "the files are closed before the assets are collected";
    EXPECT_EQ(nullptr, Object::IDToPointer(unusedID));
}
