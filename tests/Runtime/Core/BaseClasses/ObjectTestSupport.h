#pragma once
// Classes, fakes and log capture shared by the object-model tests. Test classes use IDs
// that no row of the registered-class table has.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "tests/TestSupport/LogCapture.h"

namespace objecttest
{
// A concrete class below EditorExtension that counts what happens to it.
class TestObject : public EditorExtension
{
public:
    static constexpr int kClassID = 250;
    explicit TestObject(MemoryLabel label) : EditorExtension(label) { ++sLive; }
    ~TestObject() override
    {
        --sLive;
        sInstanceIDAtDestruction = GetInstanceID();
        if (onDestruction)
            onDestruction();
    }
    int GetClassIDVirtual() const override { return kClassID; }
    void CleanupBeforeDelete() override
    {
        ++cleanupBeforeDeleteCalls;
        instanceIDSeenByCleanup = GetInstanceID();
        foundByCleanup = Object::IDToPointer(GetInstanceID()) == this;
    }

    // Atomic: the batch-deletion worker runs destructors while the main thread creates.
    static std::atomic<int> sLive;
    static InstanceID sInstanceIDAtDestruction;
    int cleanupBeforeDeleteCalls = 0;
    InstanceID instanceIDSeenByCleanup = 0;
    // Run by the destructor, on whichever thread destroys the object.
    std::function<void()> onDestruction;
    bool foundByCleanup = true;
};

class TestDerivedObject : public TestObject
{
public:
    static constexpr int kClassID = 251;
    explicit TestDerivedObject(MemoryLabel label) : TestObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

// Registered as abstract, with the factory abstract classes get.
class TestAbstractObject : public EditorExtension
{
public:
    static constexpr int kClassID = 252;
    explicit TestAbstractObject(MemoryLabel label) : EditorExtension(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

// A concrete class registered without a factory.
class TestObjectWithoutFactory : public EditorExtension
{
public:
    static constexpr int kClassID = 253;
};

// Global managers; each records the start-up calls made on it.
template <int ID> class TestGlobalManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = ID;
    explicit TestGlobalManager(MemoryLabel label) : GlobalGameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override { calls += "Reset;"; }
    void AfterLoad(AfterLoadMode mode) override
    {
        calls += "AfterLoad" + std::to_string(static_cast<int>(mode)) + ";";
    }
    void SetName(const char* name) override { calls += std::string("SetName ") + name + ";"; }
    std::string calls;
};

template <int ID> class TestLevelManager : public LevelGameManager
{
public:
    static constexpr int kClassID = ID;
    explicit TestLevelManager(MemoryLabel label) : LevelGameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

// A level manager that does not go with its scene.
class TestKeptLevelManager : public LevelGameManager
{
public:
    static constexpr int kClassID = 275;
    explicit TestKeptLevelManager(MemoryLabel label) : LevelGameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool IsCollectedWithScene() const override { return false; }
};

typedef TestGlobalManager<260> TestGlobalManagerA;
typedef TestGlobalManager<261> TestGlobalManagerB;
typedef TestGlobalManager<262> TestGlobalManagerC;
typedef TestGlobalManager<263> TestGlobalManagerD;
typedef TestGlobalManager<264> TestGlobalManagerE;
typedef TestGlobalManager<265> TestGlobalManagerF;
typedef TestGlobalManager<266> TestGlobalManagerG;
typedef TestGlobalManager<267> TestGlobalManagerH;
typedef TestLevelManager<270> TestLevelManagerA;
typedef TestLevelManager<272> TestLevelManagerB;
// Registered abstract below GlobalGameManager: cannot be created from code.
constexpr int kTestAbstractGlobalManagerID = 269;

// The real classes first, then the test classes, then the bit tables again. Safe to call
// from every test.
void RegisterTestClasses();

// Registers rows of the class table that have no code in this library (and their bases)
// without factory, so that derivation through the real hierarchy can be tested.
void RegisterTableRows(const std::vector<int>& classIDs);

Object* ProduceTestObject(int classID = TestObject::kClassID, InstanceID instanceID = 0,
                          ObjectCreationMode mode = ObjectCreationMode::Default);

using ::LogCapture;

// A persistent manager over files kept in memory: path -> (path ID, class ID) pairs.
// Installed while it lives.
class FakePersistentManager : public PersistentManagerInterface
{
public:
    FakePersistentManager();
    ~FakePersistentManager() override;

    void AddStoredObject(const std::string& path, int64_t pathID, int classID);

    void Lock() override
    {
        ++lockDepth;
        ++lockCalls;
    }
    void Unlock() override { --lockDepth; }
    void GetObjectsOfFile(const std::string& path, dynamic_array<int64_t>& pathIDs,
                          dynamic_array<int>& classIDs) override;
    InstanceID InstanceIDFromPathAndLocalID(const std::string& path, int64_t pathID) override;
    Object* LoadObject(InstanceID instanceID) override;
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override;
    bool IsObjectAvailable(InstanceID instanceID) override;
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override;
    InstanceID LocalToInstanceID(const LocalObjectReference& reference) override;
    void DetachObjectFromFile(InstanceID instanceID, bool exclude) override;
    void ReserveInstanceIDRange() override { ++reserveCalls; }

    struct Location
    {
        std::string path;
        int64_t pathID;
        int classID;
    };
    std::map<std::string, std::vector<std::pair<int64_t, int>>> files;
    std::map<InstanceID, Location> locations;
    InstanceID nextInstanceID = 100000;
    int lockDepth = 0;
    int lockCalls = 0;
    int reserveCalls = 0;
    std::vector<InstanceID> loaded;
    std::vector<InstanceID> lockedLookups;
    std::vector<std::pair<InstanceID, bool>> detached;
};

// A script-side object as the fake scripting runtime sees it.
struct FakeScriptObject
{
    Object* cachedPtr = nullptr;
    InstanceID instanceID = 0;
};

inline ScriptingObjectPtr AsScriptingObject(FakeScriptObject* object)
{
    return reinterpret_cast<ScriptingObjectPtr>(object);
}

// Installed while it lives.
class FakeScriptingRuntime : public ScriptingObjectInterface
{
public:
    FakeScriptingRuntime();
    ~FakeScriptingRuntime() override;

    uint32_t ManagedGCHandleNewPinned(ScriptingObjectPtr object) override;
    void ManagedGCHandleFree(uint32_t handle) override;
    void SetCachedPtr(ScriptingObjectPtr object, Object* cachedPtr) override;
    void SetInstanceID(ScriptingObjectPtr object, InstanceID instanceID) override;

    uint32_t nextHandle = 7;
    std::map<uint32_t, FakeScriptObject*> liveHandles;
    std::vector<uint32_t> freedHandles;
};
} // namespace objecttest
