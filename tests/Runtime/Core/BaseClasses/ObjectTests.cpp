#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace ObjectTestsFile
{
using namespace objecttest;

namespace
{
class ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses(); }
};

// Runs in a fresh process (the death-test child re-runs the program), where no run-time
// ID has been handed out yet. Reports through the exit code.
[[noreturn]] void CheckRuntimeIDsFromAFreshCounter()
{
    RegisterTestClasses();
    int failures = 0;
    auto expectID = [&](Object* object, InstanceID expected)
    {
        if (object == nullptr || object->GetInstanceID() != expected)
        {
            std::fprintf(stderr, "expected %d, got %d\n", expected, object ? object->GetInstanceID() : 0);
            ++failures;
        }
    };
    Object* first = ProduceTestObject();
    Object* second = ProduceTestObject();
    Object* third = ProduceTestObject();
    expectID(first, -12);
    expectID(second, -14);
    expectID(third, -16);

    Object::SkipReservedRuntimeIDs();
    Object* afterSkip = ProduceTestObject();
    expectID(afterSkip, -10002);
    // Already below -10000: left alone.
    Object::SkipReservedRuntimeIDs();
    Object* afterSecondSkip = ProduceTestObject();
    expectID(afterSecondSkip, -10004);

    for (Object* object : {first, second, third, afterSkip, afterSecondSkip})
        DestroySingleObject(object);
    std::fflush(stderr);
    std::_Exit(failures == 0 ? 0 : 1);
}

[[noreturn]] void CheckSkipWhenTheCounterIsExactlyMinus10000()
{
    RegisterTestClasses();
    Object::SkipReservedRuntimeIDs();
    Object::SkipReservedRuntimeIDs();
    Object* object = ProduceTestObject();
    const InstanceID id = object != nullptr ? object->GetInstanceID() : 0;
    DestroySingleObject(object);
    if (id != -10002)
        std::fprintf(stderr, "expected -10002, got %d\n", id);
    std::fflush(stderr);
    std::_Exit(id == -10002 ? 0 : 1);
}
} // namespace

TEST(ObjectInstanceIDDeathTest, RunTimeObjectsCountDownFromMinus12AndSkipTheReservedRange)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckRuntimeIDsFromAFreshCounter(), ::testing::ExitedWithCode(0), "");
}

TEST(ObjectInstanceIDDeathTest, SkippingTwiceFromMinus10000KeepsMinus10000)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckSkipWhenTheCounterIsExactlyMinus10000(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ObjectTest, EachRunTimeObjectTakesTheNextEvenIDDown)
{
    Object* a = ProduceTestObject();
    Object* b = ProduceTestObject();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_LT(a->GetInstanceID(), 0);
    EXPECT_EQ(0, a->GetInstanceID() % 2);
    EXPECT_EQ(a->GetInstanceID() - 2, b->GetInstanceID());
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST_F(ObjectTest, FlagWordKeepsLabelHideFlagsPersistentBitAndClassID)
{
    struct Case
    {
        MemoryLabel label;
        int hideFlags;
        bool persistent;
        MemoryLabel expectedLabel;
        int expectedHideFlags;
    };
    const Case cases[] = {
        {kMemBaseObject, 0, false, kMemBaseObject, 0},
        {kMemFont, 0x3F, true, kMemFont, 0x3F},
        // Only 6 bits of hide flags are kept.
        {kMemTexture, 0xFFC1, false, kMemTexture, 0x01},
        {kMemSketchUp, 0x2A, true, kMemSketchUp, 0x2A},
    };
    for (const Case& c : cases)
    {
        Object* object =
            Object::Produce(TestDerivedObject::kClassID, 0, c.label, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, object);
        object->SetHideFlags(c.hideFlags);
        object->SetIsPersistent(c.persistent);
        EXPECT_EQ(c.expectedLabel, object->GetMemoryLabel());
        EXPECT_EQ(c.expectedHideFlags, object->GetHideFlags());
        EXPECT_EQ(c.persistent, object->IsPersistent());
        EXPECT_EQ(TestDerivedObject::kClassID, object->GetClassID());
        const uint32_t flags = object->GetFlagWord();
        EXPECT_EQ(uint32_t(c.expectedLabel), flags & 0xFFFu);
        EXPECT_EQ(0u, flags & 0x3000u);
        EXPECT_EQ(uint32_t(c.expectedHideFlags), (flags >> 14) & 0x3Fu);
        EXPECT_EQ(c.persistent, ((flags >> 20) & 1u) != 0);
        EXPECT_EQ(uint32_t(TestDerivedObject::kClassID), flags >> 21);
        object->SetIsPersistent(false);
        DestroySingleObject(object);
    }
}

TEST_F(ObjectTest, ConstructionLeavesAnUnregisteredObject)
{
    Object* object = ProduceTestObject(TestObject::kClassID, 4242, ObjectCreationMode::FromNonMainThread);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(4242, object->GetInstanceID());
    EXPECT_EQ(TestObject::kClassID, object->GetClassID());
    EXPECT_EQ(nullptr, Object::IDToPointer(4242));
    EXPECT_EQ(nullptr, object->GetCachedScriptingObject());
    EXPECT_EQ(0u, object->GetScriptingHandle());
    Object::DestroyWithoutUnpersist(object);
}

TEST_F(ObjectTest, BaseVirtualOperationsHaveTheirDefaults)
{
    Object* object =
        Object::Produce(ClassID(EditorExtension), 0, kMemBaseObject, ObjectCreationMode::Default);
    ASSERT_NE(nullptr, object);
    EXPECT_STREQ("", object->GetName());
    object->SetName("ignored");
    EXPECT_STREQ("", object->GetName());
    EXPECT_FALSE(object->TypeFlag());
    EXPECT_EQ(0u, object->GetMemoryUsage());
    EXPECT_FALSE(object->IsScriptObject());
    EXPECT_EQ(ClassID(EditorExtension), object->GetClassIDVirtual());
    EXPECT_STREQ("EditorExtension", object->GetClassName());
    DestroySingleObject(object);
}

TEST_F(ObjectTest, ProductionRegistersByCreationMode)
{
    struct Case
    {
        ObjectCreationMode mode;
        InstanceID given;
        bool holdLock;
        bool registered;
    };
    const Case cases[] = {
        {ObjectCreationMode::Default, 0, false, true},
        {ObjectCreationMode::Default, 7002, false, true},
        {ObjectCreationMode::DefaultNoLock, 0, true, true},
        {ObjectCreationMode::DefaultNoLock, 7004, true, true},
        {ObjectCreationMode::FromNonMainThread, 0, false, true},
        {ObjectCreationMode::FromNonMainThread, 7006, false, false},
    };
    for (const Case& c : cases)
    {
        if (c.holdLock)
            LockObjectCreation();
        Object* object = ProduceTestObject(TestObject::kClassID, c.given, c.mode);
        if (c.holdLock)
            UnlockObjectCreation();
        ASSERT_NE(nullptr, object);
        if (c.given != 0)
            EXPECT_EQ(c.given, object->GetInstanceID());
        else
            EXPECT_LT(object->GetInstanceID(), 0);
        EXPECT_EQ(TestObject::kClassID, object->GetClassID());
        EXPECT_EQ(c.registered ? object : nullptr, Object::IDToPointer(object->GetInstanceID()));
        if (!c.registered)
        {
            // The loader registers it later.
            Object::RegisterInstanceID(object);
            EXPECT_EQ(object, Object::IDToPointer(object->GetInstanceID()));
        }
        DestroySingleObject(object);
    }
}

TEST_F(ObjectTest, RegisteringWithoutLockWritesTheClassBits)
{
    TestDerivedObject* object = static_cast<TestDerivedObject*>(
        ConstructObject<TestDerivedObject>(kMemBaseObject, ObjectCreationMode::Default));
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(0, object->GetClassID());
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(object);
    UnlockObjectCreation();
    EXPECT_EQ(TestDerivedObject::kClassID, object->GetClassID());
    EXPECT_EQ(object, Object::IDToPointer(object->GetInstanceID()));
    DestroySingleObject(object);

    Object* loaded =
        ProduceTestObject(TestDerivedObject::kClassID, 7010, ObjectCreationMode::FromNonMainThread);
    LockObjectCreation();
    Object::RegisterInstanceIDNoLock(loaded);
    UnlockObjectCreation();
    EXPECT_EQ(loaded, Object::IDToPointer(7010));
    EXPECT_EQ(TestDerivedObject::kClassID, loaded->GetClassID());
    DestroySingleObject(loaded);
}

TEST_F(ObjectTest, DestroyedObjectHasIDZeroAndIsNoLongerFound)
{
    TestObject* object = static_cast<TestObject*>(ProduceTestObject());
    ASSERT_NE(nullptr, object);
    const InstanceID id = object->GetInstanceID();
    const int live = TestObject::sLive;
    DestroySingleObject(object);
    EXPECT_EQ(0, TestObject::sInstanceIDAtDestruction);
    EXPECT_EQ(live - 1, TestObject::sLive.load());
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
    EXPECT_EQ(nullptr, PPtrToObject(id));
    // No stored files: nothing can load it.
    EXPECT_FALSE(Object::IsInstanceIDAvailable(id));
}

TEST_F(ObjectTest, DestroyEventRunsWhileTheObjectIsStillFound)
{
    struct Probe
    {
        static void Record(void* userData, Object* object, ObjectEventKind)
        {
            *static_cast<bool*>(userData) = Object::IDToPointer(object->GetInstanceID()) == object;
        }
    };
    TestObject* object = static_cast<TestObject*>(ProduceTestObject());
    ASSERT_NE(nullptr, object);
    const InstanceID id = object->GetInstanceID();
    bool foundDuringDestroyEvent = false;
    object->AddEvent(&Probe::Record, &foundDuringDestroyEvent);
    DestroySingleObject(object);
    EXPECT_TRUE(foundDuringDestroyEvent);
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
}

TEST_F(ObjectTest, CleanupStepsComeInOrder)
{
    TestObject* object = static_cast<TestObject*>(ProduceTestObject());
    ASSERT_NE(nullptr, object);
    const InstanceID id = object->GetInstanceID();
    object->CleanupBeforeFree();
    EXPECT_EQ(1, object->cleanupBeforeDeleteCalls);
    EXPECT_EQ(id, object->instanceIDSeenByCleanup);
    EXPECT_FALSE(object->foundByCleanup);
    EXPECT_EQ(0, object->GetInstanceID());
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
    Object::DestroyWithoutUnpersist(object);
}

TEST_F(ObjectTest, AvailabilityAsksThePersistentManagerForObjectsNotInMemory)
{
    FakePersistentManager persistentManager;
    persistentManager.AddStoredObject("data", 5, TestObject::kClassID);
    const InstanceID stored = persistentManager.InstanceIDFromPathAndLocalID("data", 5);
    EXPECT_TRUE(Object::IsInstanceIDAvailable(stored));
    EXPECT_FALSE(Object::IsInstanceIDAvailable(stored + 2));

    Object* live = ProduceTestObject();
    EXPECT_TRUE(Object::IsInstanceIDAvailable(live->GetInstanceID()));
    DestroySingleObject(live);
}

TEST_F(ObjectTest, SecondRegistrationUnderAnIDKeepsTheFirstObject)
{
    Object* first = ProduceTestObject(TestObject::kClassID, 9000);
    Object* second = ProduceTestObject(TestObject::kClassID, 9000);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first, Object::IDToPointer(9000));
    Object::RegisterInstanceID(second);
    EXPECT_EQ(first, Object::IDToPointer(9000));

    // Destroying the refused one must not take the first one's entry away.
    DestroySingleObject(second);
    EXPECT_EQ(first, Object::IDToPointer(9000));
    DestroySingleObject(first);
    EXPECT_EQ(nullptr, Object::IDToPointer(9000));
}

TEST_F(ObjectTest, FindObjectsOfTypeCountsCollectsAndSorts)
{
    const int before = Object::FindObjectsOfType(TestObject::kClassID, nullptr, false);
    Object* base1 = ProduceTestObject(TestObject::kClassID, 9104);
    Object* derived = ProduceTestObject(TestDerivedObject::kClassID, 9100);
    Object* base2 = ProduceTestObject(TestObject::kClassID, 9102);
    Object* other =
        Object::Produce(ClassID(EditorExtension), 9106, kMemBaseObject, ObjectCreationMode::Default);

    EXPECT_EQ(before + 3, Object::FindObjectsOfType(TestObject::kClassID, nullptr, false));
    EXPECT_EQ(1, Object::FindObjectsOfType(TestDerivedObject::kClassID, nullptr, false));

    dynamic_array<Object*> objects;
    objects.push_back(nullptr);
    EXPECT_EQ(before + 3, Object::FindObjectsOfType(TestObject::kClassID, &objects, true));
    ASSERT_EQ(size_t(before + 4), objects.size());
    EXPECT_EQ(nullptr, objects[0]);
    for (size_t i = 2; i < objects.size(); ++i)
        EXPECT_LT(objects[i - 1]->GetInstanceID(), objects[i]->GetInstanceID());

    dynamic_array<InstanceID> ids;
    EXPECT_EQ(before + 3, Object::FindInstanceIDsOfType(TestObject::kClassID, &ids, true));
    ASSERT_EQ(size_t(before + 3), ids.size());
    EXPECT_EQ(9100, ids[ids.size() - 3]);
    EXPECT_EQ(9102, ids[ids.size() - 2]);
    EXPECT_EQ(9104, ids[ids.size() - 1]);
    EXPECT_EQ(0, Object::FindInstanceIDsOfType(kClassCount, &ids, false));

    for (Object* object : {base1, derived, base2, other})
        DestroySingleObject(object);
    EXPECT_EQ(before, Object::FindObjectsOfType(TestObject::kClassID, nullptr, false));
}

TEST_F(ObjectTest, DeleteLoadedIDsClearsTheIDsThatAreInTheTable)
{
    Object* a = ProduceTestObject(TestObject::kClassID, 9200);
    Object* b = ProduceTestObject(TestObject::kClassID, 9204);
    InstanceID ids[] = {9200, 9202, 9204, 0, -1, 9206};
    Object::DeleteLoadedIDs(ids, 6);
    const InstanceID expected[] = {0, 9202, 0, 0, -1, 9206};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], ids[i]) << i;
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST_F(ObjectTest, DestroyingAPersistentObjectDetachesItFromItsFileWithExclusion)
{
    FakePersistentManager persistentManager;
    Object* persistent = ProduceTestObject(TestObject::kClassID, 9300);
    persistent->SetIsPersistent(true);
    Object* plain = ProduceTestObject(TestObject::kClassID, 9302);
    DestroySingleObject(persistent);
    DestroySingleObject(plain);
    ASSERT_EQ(1u, persistentManager.detached.size());
    EXPECT_EQ(9300, persistentManager.detached[0].first);
    EXPECT_TRUE(persistentManager.detached[0].second);

    Object* locked = ProduceTestObject(TestObject::kClassID, 9304);
    locked->SetIsPersistent(true);
    DestroyObjectLocked(locked);
    EXPECT_EQ(1u, persistentManager.detached.size());
    EXPECT_EQ(nullptr, Object::IDToPointer(9304));
}

TEST_F(ObjectTest, DetachAndDestroyByInstanceID)
{
    {
        FakePersistentManager persistentManager;
        ASSERT_NE(nullptr, ProduceTestObject(TestObject::kClassID, 9400));
        DetachAndDestroyByInstanceID(9400);
        EXPECT_EQ(nullptr, Object::IDToPointer(9400));
        ASSERT_EQ(1u, persistentManager.detached.size());
        EXPECT_EQ(9400, persistentManager.detached[0].first);
        EXPECT_FALSE(persistentManager.detached[0].second);
        // Nothing live under the ID: only the detach.
        DetachAndDestroyByInstanceID(9402);
        EXPECT_EQ(2u, persistentManager.detached.size());
    }
    const int live = TestObject::sLive;
    ASSERT_NE(nullptr, ProduceTestObject(TestObject::kClassID, 9404));
    DetachAndDestroyByInstanceID(9404);
    EXPECT_EQ(nullptr, Object::IDToPointer(9404));
    EXPECT_EQ(live, TestObject::sLive.load());
}

TEST_F(ObjectTest, NullObjectsAreNotDestroyed)
{
    DestroySingleObject(nullptr);
    DestroyObjectLocked(nullptr);
    DeleteObjectInternal(nullptr);
    Object::DestroyWithoutUnpersist(nullptr);
    SUCCEED();
}

TEST_F(ObjectTest, WithoutPersistentManagerNothingIsStored)
{
    ASSERT_EQ(nullptr, GetPersistentManagerInterface());
    const LocalObjectReference none = InstanceIDToLocalIdentifier(1234);
    EXPECT_EQ(0, none.localSerializedFileIndex);
    EXPECT_EQ(0, none.localIdentifierInFile);
    EXPECT_EQ(0, LocalIdentifierToInstanceID(LocalObjectReference{1, 5}));
    EXPECT_EQ(nullptr, LoadObjectByInstanceID(1234));
    EXPECT_EQ(nullptr, PPtrToObject(1234));
    EXPECT_EQ(nullptr, ResolveInstanceID(1234, 1));

    Object* live = ProduceTestObject();
    EXPECT_EQ(live, ResolveInstanceID(live->GetInstanceID(), 1));
    EXPECT_EQ(live, ResolveInstanceID(live->GetInstanceID(), 0));
    DestroySingleObject(live);
}

TEST_F(ObjectTest, ReferencesGoThroughThePersistentManager)
{
    FakePersistentManager persistentManager;
    persistentManager.AddStoredObject("level", 3, TestObject::kClassID);
    const InstanceID stored = persistentManager.InstanceIDFromPathAndLocalID("level", 3);

    const LocalObjectReference reference = InstanceIDToLocalIdentifier(stored);
    EXPECT_EQ(1, reference.localSerializedFileIndex);
    EXPECT_EQ(3, reference.localIdentifierInFile);
    const LocalObjectReference zero = InstanceIDToLocalIdentifier(0);
    EXPECT_EQ(0, zero.localIdentifierInFile);
    EXPECT_EQ(0, LocalIdentifierToInstanceID(LocalObjectReference{0, 0}));
    EXPECT_GT(LocalIdentifierToInstanceID(LocalObjectReference{2, 8}), 0);

    // IDs of 0 and below are never loaded.
    EXPECT_EQ(nullptr, LoadObjectByInstanceID(0));
    EXPECT_EQ(nullptr, LoadObjectByInstanceID(-20));
    EXPECT_TRUE(persistentManager.loaded.empty());

    Object* loaded = PPtrToObject(stored);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(stored, loaded->GetInstanceID());
    EXPECT_EQ(1u, persistentManager.loaded.size());
    // Live now: no further load.
    EXPECT_EQ(loaded, PPtrToObject(stored));
    EXPECT_EQ(1u, persistentManager.loaded.size());

    EXPECT_EQ(loaded, ResolveInstanceID(stored, 1));
    ASSERT_EQ(1u, persistentManager.lockedLookups.size());
    EXPECT_EQ(stored, persistentManager.lockedLookups[0]);

    DestroySingleObject(loaded);
    ASSERT_EQ(1u, persistentManager.detached.size());
    EXPECT_TRUE(persistentManager.detached[0].second);
}

TEST_F(ObjectTest, ScriptObjectIsBoundAndDetachedOnDestruction)
{
    FakeScriptingRuntime scripting;
    FakeScriptObject scriptObject;
    Object* object = ProduceTestObject();
    scriptObject.cachedPtr = object;
    scriptObject.instanceID = object->GetInstanceID();

    object->SetCachedScriptingObject(AsScriptingObject(&scriptObject));
    EXPECT_EQ(AsScriptingObject(&scriptObject), object->GetCachedScriptingObject());
    const uint32_t handle = object->GetScriptingHandle();
    EXPECT_NE(0u, handle);
    EXPECT_EQ(1u, scripting.liveHandles.count(handle));

    const InstanceID id = object->GetInstanceID();
    DestroySingleObject(object);
    // The script object keeps the ID it had: only its native pointer goes.
    EXPECT_EQ(id, scriptObject.instanceID);
    EXPECT_EQ(nullptr, scriptObject.cachedPtr);
    EXPECT_TRUE(scripting.liveHandles.empty());
    ASSERT_EQ(1u, scripting.freedHandles.size());
    EXPECT_EQ(handle, scripting.freedHandles[0]);
}

TEST_F(ObjectTest, UnbindingAndRebindingScriptObjects)
{
    FakeScriptingRuntime scripting;
    FakeScriptObject first;
    FakeScriptObject second;
    Object* object = ProduceTestObject();
    first.cachedPtr = object;
    second.cachedPtr = object;

    // Null with nothing bound does nothing.
    object->SetCachedScriptingObject(nullptr);
    EXPECT_TRUE(scripting.freedHandles.empty());

    object->SetCachedScriptingObject(AsScriptingObject(&first));
    const uint32_t firstHandle = object->GetScriptingHandle();
    // Binding another releases the first binding's handle.
    object->SetCachedScriptingObject(AsScriptingObject(&second));
    EXPECT_EQ(nullptr, first.cachedPtr);
    ASSERT_EQ(1u, scripting.freedHandles.size());
    EXPECT_EQ(firstHandle, scripting.freedHandles[0]);
    EXPECT_EQ(1u, scripting.liveHandles.size());

    object->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(nullptr, second.cachedPtr);
    EXPECT_EQ(nullptr, object->GetCachedScriptingObject());
    EXPECT_EQ(0u, object->GetScriptingHandle());
    EXPECT_TRUE(scripting.liveHandles.empty());
    DestroySingleObject(object);
    EXPECT_EQ(2u, scripting.freedHandles.size());
}

TEST_F(ObjectTest, WithoutScriptingRuntimeNoScriptObjectIsBound)
{
    ASSERT_EQ(nullptr, GetScriptingObjectInterface());
    FakeScriptObject scriptObject;
    Object* object = ProduceTestObject();
    {
        LogCapture log;
        object->SetCachedScriptingObject(AsScriptingObject(&scriptObject));
        EXPECT_EQ(1u, log.messages.size());
    }
    EXPECT_EQ(nullptr, object->GetCachedScriptingObject());
    EXPECT_EQ(0u, object->GetScriptingHandle());
    DestroySingleObject(object);
}

TEST_F(ObjectTest, ImmediateDestructionFlagAndPlayMode)
{
    EXPECT_FALSE(GetDisableImmediateDestruction());
    SetDisableImmediateDestruction(true);
    EXPECT_TRUE(GetDisableImmediateDestruction());
    SetDisableImmediateDestruction(false);
    EXPECT_FALSE(GetDisableImmediateDestruction());
    EXPECT_TRUE(IsPlaying());
}
} // namespace ObjectTestsFile
