// The engine's clean-up beside a loading thread. A load takes the persistent manager's lock,
// then the object lock; a clean-up that held the object lock while the persistent manager's
// lock was still free could meet such a load halfway, each waiting for the other's lock.
#include <gtest/gtest.h>
#include <cstdlib>
#include <thread>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Serialize/EngineInitialization.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
// What a loading thread found when the clean-up asked it from under the object lock.
struct LoaderProbe
{
    Semaphore ask;
    Semaphore answered;
    bool asked = false;
    bool mainLockWasFree = false;
};
LoaderProbe* gProbe = nullptr;

// Deleted by the clean-up while it holds the object lock; asks the loading thread whether it
// could take the persistent manager's lock now, and waits for the answer.
class LockOrderProbe : public NamedObject
{
public:
    // A class ID no row of the class table uses.
    static constexpr int kClassID = 289;
    explicit LockOrderProbe(MemoryLabel label) : NamedObject(label) {}
    ~LockOrderProbe() override
    {
        if (gProbe == nullptr || gProbe->asked)
            return;
        gProbe->asked = true;
        gProbe->ask.Signal();
        gProbe->answered.WaitForSignal();
    }
    int GetClassIDVirtual() const override { return kClassID; }
};

// Runs in a child process: the clean-up deletes every object of the process.
void CleanUpBesideALoadingThread()
{
    // The engine's own classes first: the probe's class derives from them.
    Object::InitializeAllClasses();
    Object::RegisterClass(LockOrderProbe::kClassID, ClassID(NamedObject), "LockOrderProbe", sizeof(LockOrderProbe),
                          &ConstructObject<LockOrderProbe>, false);
    Object::InitializeAllClasses();
    CreatePersistentManager();
    Object::Produce(LockOrderProbe::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);

    LoaderProbe probe;
    gProbe = &probe;
    std::thread loader([&probe] {
        probe.ask.WaitForSignal();
        PersistentManager& manager = *GetPersistentManager();
        probe.mainLockWasFree = manager.TryLock();
        if (probe.mainLockWasFree)
            manager.Unlock();
        probe.answered.Signal();
    });
    CleanupAllObjects();
    const bool probed = probe.asked;
    if (!probed)
        probe.ask.Signal();
    loader.join();
    gProbe = nullptr;
    DestroyPersistentManager();
    std::exit(probed && !probe.mainLockWasFree ? 0 : 1);
}
} // namespace

TEST(EngineCleanupLockOrder, TheCleanupHoldsThePersistentManagersLockWhileItHoldsTheObjectLock)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CleanUpBesideALoadingThread(), ::testing::ExitedWithCode(0), "");
}
