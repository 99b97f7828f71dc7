#include "ObjectTestSupport.h"
#include <cstdarg>
#include <cstdio>
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "tests/TestSupport/ClassTableRows.h"

namespace objecttest
{
std::atomic<int> TestObject::sLive{0};
InstanceID TestObject::sInstanceIDAtDestruction = 0;

void RegisterTestClasses()
{
    Object::InitializeAllClasses();
    Object::RegisterClass(TestObject::kClassID, ClassID(EditorExtension), "TestObject", sizeof(TestObject),
                          &ConstructObject<TestObject>, false);
    Object::RegisterClass(TestDerivedObject::kClassID, TestObject::kClassID, "TestDerivedObject",
                          sizeof(TestDerivedObject), &ConstructObject<TestDerivedObject>, false);
    Object::RegisterClass(TestAbstractObject::kClassID, ClassID(EditorExtension), "TestAbstractObject",
                          sizeof(TestAbstractObject), &ProduceNothing, true);
    Object::RegisterClass(TestObjectWithoutFactory::kClassID, ClassID(EditorExtension),
                          "TestObjectWithoutFactory", sizeof(EditorExtension), nullptr, false);
    Object::RegisterClass(TestGlobalManagerA::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerA",
                          sizeof(TestGlobalManagerA), &ConstructObject<TestGlobalManagerA>, false);
    Object::RegisterClass(TestGlobalManagerB::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerB",
                          sizeof(TestGlobalManagerB), &ConstructObject<TestGlobalManagerB>, false);
    Object::RegisterClass(TestGlobalManagerC::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerC",
                          sizeof(TestGlobalManagerC), &ConstructObject<TestGlobalManagerC>, false);
    Object::RegisterClass(TestGlobalManagerD::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerD",
                          sizeof(TestGlobalManagerD), &ConstructObject<TestGlobalManagerD>, false);
    Object::RegisterClass(TestGlobalManagerE::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerE",
                          sizeof(TestGlobalManagerE), &ConstructObject<TestGlobalManagerE>, false);
    Object::RegisterClass(TestGlobalManagerF::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerF",
                          sizeof(TestGlobalManagerF), &ConstructObject<TestGlobalManagerF>, false);
    Object::RegisterClass(TestGlobalManagerG::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerG",
                          sizeof(TestGlobalManagerG), &ConstructObject<TestGlobalManagerG>, false);
    Object::RegisterClass(TestGlobalManagerH::kClassID, ClassID(GlobalGameManager), "TestGlobalManagerH",
                          sizeof(TestGlobalManagerH), &ConstructObject<TestGlobalManagerH>, false);
    Object::RegisterClass(kTestAbstractGlobalManagerID, ClassID(GlobalGameManager),
                          "TestAbstractGlobalManager", sizeof(GlobalGameManager), &ProduceNothing, true);
    Object::RegisterClass(TestLevelManagerA::kClassID, ClassID(LevelGameManager), "TestLevelManagerA",
                          sizeof(TestLevelManagerA), &ConstructObject<TestLevelManagerA>, false);
    Object::RegisterClass(TestLevelManagerB::kClassID, ClassID(LevelGameManager), "TestLevelManagerB",
                          sizeof(TestLevelManagerB), &ConstructObject<TestLevelManagerB>, false);
    Object::RegisterClass(TestKeptLevelManager::kClassID, ClassID(LevelGameManager), "TestKeptLevelManager",
                          sizeof(TestKeptLevelManager), &ConstructObject<TestKeptLevelManager>, false);
    Object::InitializeAllClasses();
}

void RegisterTableRows(const std::vector<int>& classIDs)
{
    RegisterTestClasses();
    RegisterClassTableRows(classIDs);
}

Object* ProduceTestObject(int classID, InstanceID instanceID, ObjectCreationMode mode)
{
    return Object::Produce(classID, instanceID, kMemBaseObject, mode);
}

FakePersistentManager::FakePersistentManager()
{
    SetPersistentManagerInterface(this);
}

FakePersistentManager::~FakePersistentManager()
{
    SetPersistentManagerInterface(nullptr);
}

void FakePersistentManager::AddStoredObject(const std::string& path, int64_t pathID, int classID)
{
    files[path].push_back(std::make_pair(pathID, classID));
}

void FakePersistentManager::GetObjectsOfFile(const std::string& path, dynamic_array<int64_t>& pathIDs,
                                             dynamic_array<int>& classIDs)
{
    auto file = files.find(path);
    if (file == files.end())
        return;
    for (const auto& entry : file->second)
    {
        pathIDs.push_back(entry.first);
        classIDs.push_back(entry.second);
    }
}

InstanceID FakePersistentManager::InstanceIDFromPathAndLocalID(const std::string& path, int64_t pathID)
{
    for (const auto& location : locations)
    {
        if (location.second.path == path && location.second.pathID == pathID)
            return location.first;
    }
    int classID = -1;
    for (const auto& entry : files[path])
    {
        if (entry.first == pathID)
            classID = entry.second;
    }
    nextInstanceID += 2;
    locations[nextInstanceID] = Location{path, pathID, classID};
    return nextInstanceID;
}

Object* FakePersistentManager::LoadObject(InstanceID instanceID)
{
    loaded.push_back(instanceID);
    if (Object* live = Object::IDToPointer(instanceID))
        return live;
    auto location = locations.find(instanceID);
    if (location == locations.end())
        return nullptr;
    Object* object =
        Object::Produce(location->second.classID, instanceID, kMemBaseObject, ObjectCreationMode::Default);
    if (object != nullptr)
        object->SetIsPersistent(true);
    return object;
}

Object* FakePersistentManager::InstanceIDToObjectLocked(InstanceID instanceID)
{
    lockedLookups.push_back(instanceID);
    return Object::IDToPointer(instanceID);
}

bool FakePersistentManager::IsObjectAvailable(InstanceID instanceID)
{
    auto location = locations.find(instanceID);
    if (location == locations.end())
        return false;
    const RTTI* rtti = Object::ClassIDToRTTI(location->second.classID);
    return rtti != nullptr && !rtti->isAbstract;
}

LocalObjectReference FakePersistentManager::InstanceIDToLocal(InstanceID instanceID)
{
    LocalObjectReference reference;
    auto location = locations.find(instanceID);
    if (location != locations.end())
    {
        reference.localSerializedFileIndex = 1;
        reference.localIdentifierInFile = location->second.pathID;
    }
    return reference;
}

InstanceID FakePersistentManager::LocalToInstanceID(const LocalObjectReference& reference)
{
    if (reference.localIdentifierInFile == 0)
        return 0;
    return InstanceIDFromPathAndLocalID("local" + std::to_string(reference.localSerializedFileIndex),
                                        reference.localIdentifierInFile);
}

void FakePersistentManager::DetachObjectFromFile(InstanceID instanceID, bool exclude)
{
    detached.push_back(std::make_pair(instanceID, exclude));
    locations.erase(instanceID);
    if (Object* object = Object::IDToPointer(instanceID))
        object->SetIsPersistent(false);
}

FakeScriptingRuntime::FakeScriptingRuntime()
{
    SetScriptingObjectInterface(this);
}

FakeScriptingRuntime::~FakeScriptingRuntime()
{
    SetScriptingObjectInterface(nullptr);
}

uint32_t FakeScriptingRuntime::ManagedGCHandleNewPinned(ScriptingObjectPtr object)
{
    const uint32_t handle = nextHandle++;
    liveHandles[handle] = reinterpret_cast<FakeScriptObject*>(object);
    return handle;
}

void FakeScriptingRuntime::ManagedGCHandleFree(uint32_t handle)
{
    liveHandles.erase(handle);
    freedHandles.push_back(handle);
}

void FakeScriptingRuntime::SetCachedPtr(ScriptingObjectPtr object, Object* cachedPtr)
{
    reinterpret_cast<FakeScriptObject*>(object)->cachedPtr = cachedPtr;
}

void FakeScriptingRuntime::SetInstanceID(ScriptingObjectPtr object, InstanceID instanceID)
{
    reinterpret_cast<FakeScriptObject*>(object)->instanceID = instanceID;
}
} // namespace objecttest
