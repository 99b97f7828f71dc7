#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/Runtime/Serialize/LoadingTestSupport.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace PersistentManagerTestsFile
{
using namespace serializetest;
using Orvex::GameObject;

namespace
{
std::string TempPath(const std::string& name)
{
    return TestTempFolder("persistent_manager") + "/" + name;
}

// References are written as file references.
constexpr uint32_t kFileFlags = 0x1;

enum : int64_t
{
    kRootPathID = 1,
    kRootTransformPathID = 2,
    kChildPathID = 3,
    kChildTransformPathID = 4,
    kTagManagerPathID = 5,
};

// "Root" with a Transform, its child "Child" with a Transform, and a TagManager with the
// stored tags "A", "", "B".
std::vector<uint8_t> WriteHierarchyFile(uint32_t version, bool bigEndian)
{
    GameObject& root = CreateGameObjectWithComponents("Root", "Transform", nullptr);
    GameObject& child = CreateGameObjectWithComponents("Child", "Transform", nullptr);
    EXPECT_TRUE(child.GetTransformPtr()->SetParent(root.GetTransformPtr()));
    TagManager& tags = NewObject<TagManager>();
    tags.Reset();
    tags.RegisterTag(20000, "A");
    tags.RegisterTag(20001, "");
    tags.RegisterTag(20002, "B");

    SerializedFileWriter writer(version, bigEndian);
    {
        FixtureMapping mapping;
        mapping.Map(root, 0, kRootPathID);
        mapping.Map(*root.GetTransformPtr(), 0, kRootTransformPathID);
        mapping.Map(child, 0, kChildPathID);
        mapping.Map(*child.GetTransformPtr(), 0, kChildTransformPathID);
        mapping.Map(tags, 0, kTagManagerPathID);
        EXPECT_TRUE(writer.AddObject(kRootPathID, root, kFileFlags));
        EXPECT_TRUE(writer.AddObject(kRootTransformPathID, *root.GetTransformPtr(), kFileFlags));
        EXPECT_TRUE(writer.AddObject(kChildPathID, child, kFileFlags));
        EXPECT_TRUE(writer.AddObject(kChildTransformPathID, *child.GetTransformPtr(), kFileFlags));
        EXPECT_TRUE(writer.AddObject(kTagManagerPathID, tags, kFileFlags));
    }
    DestroyGameObjectHierarchy(root);
    DestroySingleObject(&tags);
    return writer.Write();
}

class PersistentManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpSerializeTestClasses(); }
    void SetUp() override { CreatePersistentManager(); }
    void TearDown() override
    {
        for (InstanceID id : m_Loaded)
        {
            Object* object = Object::IDToPointer(id);
            if (object == nullptr)
                continue;
            if (object->GetClassID() == ClassID(GameObject))
            {
                GameObject& gameObject = static_cast<GameObject&>(*object);
                if (gameObject.GetTransformPtr() == nullptr || gameObject.GetTransformPtr()->GetParent() == nullptr)
                    DestroyGameObjectHierarchy(gameObject);
            }
        }
        for (InstanceID id : m_Loaded)
        {
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        }
        DestroyPersistentManager();
    }

    // Loads every object of the file; answers their instance IDs in path-ID order.
    std::vector<InstanceID> LoadAll(const std::string& path)
    {
        PersistentManager& manager = *GetPersistentManager();
        dynamic_array<int64_t> pathIDs;
        manager.GetAllFileIDs(path, pathIDs);
        dynamic_array<InstanceID> loaded;
        EXPECT_FALSE(manager.LoadFileObjects(path, pathIDs.data(), &loaded, int(pathIDs.size()), false));
        manager.FinishPendingLoads();
        std::vector<InstanceID> ids(loaded.begin(), loaded.end());
        m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
        return ids;
    }

    std::vector<InstanceID> m_Loaded;
};
} // namespace

TEST_F(PersistentManagerTest, LoadsAHierarchyAndTagsInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string path = TempPath(bigEndian ? "hierarchy_be" : "hierarchy_le");
        WriteTestFile(path, WriteHierarchyFile(15, bigEndian));

        const std::vector<InstanceID> ids = LoadAll(path);
        ASSERT_EQ(ids.size(), 5u);
        for (InstanceID id : ids)
        {
            EXPECT_GT(id, 0);
            EXPECT_EQ(id % 2, 0);
            Object* object = Object::IDToPointer(id);
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(object->IsPersistent());
        }
        GameObject* root = dynamic_cast<GameObject*>(Object::IDToPointer(ids[0]));
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->GetName(), "Root");
        ASSERT_EQ(root->GetComponentCount(), 1);
        EXPECT_EQ(root->GetComponentClassIDAtIndex(0), ClassID(Transform));
        EXPECT_EQ(root->GetComponentPtrAtIndex(0), Object::IDToPointer(ids[1]));
        Transform* rootTransform = root->GetTransformPtr();
        ASSERT_NE(rootTransform, nullptr);
        EXPECT_EQ(rootTransform->GetInstanceID(), ids[1]);
        ASSERT_EQ(rootTransform->GetChildrenCount(), 1);
        Transform* child = rootTransform->Find("Child");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetInstanceID(), ids[3]);
        EXPECT_EQ(child->GetParent(), rootTransform);
        EXPECT_EQ(std::string(CalculateTransformPath(*child, nullptr).c_str()), "Root/Child");

        TagManager* tags = dynamic_cast<TagManager*>(Object::IDToPointer(ids[4]));
        ASSERT_NE(tags, nullptr);
        EXPECT_EQ(tags->StringToTag("A"), 20000);
        EXPECT_EQ(tags->StringToTag("B"), 20001);

        // A second load of the same locations gives the same IDs and reads nothing again.
        PersistentManager& manager = *GetPersistentManager();
        EXPECT_EQ(manager.InstanceIDFromPathAndLocalID(path, kChildPathID), ids[2]);
        EXPECT_EQ(manager.LoadObject(ids[2]), Object::IDToPointer(ids[2]));
    }
}

TEST_F(PersistentManagerTest, PathsAreRegisteredOnceWithoutRegardToLetterCase)
{
    PersistentManager& manager = *GetPersistentManager();
    manager.Lock();
    const int first = manager.FileIndexFromPath("Assets/Level One.dat", true);
    EXPECT_EQ(manager.FileIndexFromPath("assets/LEVEL ONE.dat", true), first);
    EXPECT_EQ(manager.FileIndexFromPath("Assets/Other.dat", false), -1);
    EXPECT_EQ(manager.FileIndexFromPath("Assets/Other.dat", true), first + 1);
    EXPECT_EQ(manager.PathFromFileIndex(first), "Assets/Level One.dat");
    EXPECT_EQ(manager.FileReferenceFromFileIndex(first + 1).pathName, "Assets/Other.dat");
    manager.Unlock();
}

TEST_F(PersistentManagerTest, InstanceIDsOfStoredObjects)
{
    PersistentManager& manager = *GetPersistentManager();
    const InstanceID first = manager.InstanceIDFromPathAndLocalID("a.dat", 7);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(manager.InstanceIDFromPathAndLocalID("A.DAT", 7), first);
    ObjectLocation location;
    ASSERT_TRUE(manager.InstanceIDToFileLocation(first, location));
    EXPECT_EQ(location.pathID, 7);
    EXPECT_EQ(manager.InstanceIDToLocal(0).localIdentifierInFile, 0);

    manager.ReserveInstanceIDRange();
    EXPECT_EQ(manager.InstanceIDFromPathAndLocalID("a.dat", 8), 10002);

    // Detached, the old location gets a new ID.
    manager.DetachObjectFromFile(first, false);
    EXPECT_FALSE(manager.InstanceIDToFileLocation(first, location));
    EXPECT_EQ(location.fileIndex, -1);
    EXPECT_EQ(manager.InstanceIDFromPathAndLocalID("a.dat", 7), 10004);
}

TEST(RemapperTest, WindowGivesIDsFromPathIDs)
{
    Remapper remapper;
    const InstanceID base = remapper.OpenWindow(3, 20);
    ObjectLocation location;
    ASSERT_TRUE(remapper.InstanceIDToLocation(base + 10, location));
    EXPECT_EQ(location.fileIndex, 3);
    EXPECT_EQ(location.pathID, 5);
    EXPECT_EQ(remapper.LocationToInstanceID({3, 5}), base + 10);
    // IDs created outside the window lie above it.
    EXPECT_GT(remapper.LocationToInstanceID({4, 1}), base + 40);
    remapper.CloseWindow();
    EXPECT_FALSE(remapper.InstanceIDToLocation(base + 10, location));
    EXPECT_EQ(remapper.LocationToInstanceID({-1, 5}), 0);
}

TEST(RemapperTest, ManyLocationsKeepTheirIDsUntilRemoved)
{
    // Enough locations to grow the tables several times, with path IDs of every sign and size.
    Remapper remapper;
    std::vector<ObjectLocation> locations;
    for (int32_t file = 0; file < 3; ++file)
        for (int64_t i = 0; i < 3000; ++i)
            locations.push_back({file, i % 3 == 0 ? i : i % 3 == 1 ? -i : (int64_t(i) << 33) + 1});
    std::vector<InstanceID> ids;
    for (const ObjectLocation& location : locations)
        ids.push_back(remapper.LocationToInstanceID(location));
    for (size_t i = 0; i < locations.size(); ++i)
    {
        ASSERT_EQ(ids[i], InstanceID(2 * (i + 1))) << i;
        ASSERT_EQ(remapper.LocationToInstanceID(locations[i]), ids[i]) << i;
        ObjectLocation found;
        ASSERT_TRUE(remapper.InstanceIDToLocation(ids[i], found)) << i;
        EXPECT_EQ(found.fileIndex, locations[i].fileIndex);
        EXPECT_EQ(found.pathID, locations[i].pathID);
    }
    // Every other one removed: those are unknown, get new IDs when asked again; the rest stay.
    for (size_t i = 0; i < locations.size(); i += 2)
        remapper.Remove(ids[i]);
    const InstanceID counter = remapper.GetCounter();
    for (size_t i = 0; i < locations.size(); ++i)
    {
        ObjectLocation found;
        EXPECT_EQ(remapper.InstanceIDToLocation(ids[i], found), i % 2 == 1) << i;
        if (i % 2 == 1)
            EXPECT_EQ(remapper.LocationToInstanceID(locations[i]), ids[i]) << i;
        else
            EXPECT_GT(remapper.LocationToInstanceID(locations[i]), counter) << i;
    }
    EXPECT_EQ(remapper.LocationToInstanceID({-1, 7}), 0);
}

TEST(RemapperTest, PathIDsSharingTheirLowWordGetDistinctIDs)
{
    const std::vector<std::vector<int64_t>> cases = {
        {1, int64_t(1) << 32 | 1},
        {2, (int64_t(1) << 33) + 2, -(int64_t(1) << 32) + 2},
        {int64_t(0x7FFFFFFF), int64_t(0xFFFFFFFF)},
    };
    for (const std::vector<int64_t>& pathIDs : cases)
    {
        Remapper remapper;
        int64_t highest = 0;
        for (int64_t pathID : pathIDs)
            highest = std::max(highest, pathID);
        remapper.OpenWindow(0, highest);
        std::map<InstanceID, int64_t> seen;
        for (int64_t pathID : pathIDs)
        {
            const InstanceID id = remapper.LocationToInstanceID({0, pathID});
            EXPECT_GT(id, 0) << pathID;
            EXPECT_EQ(id % 2, 0) << pathID;
            EXPECT_TRUE(seen.emplace(id, pathID).second) << pathID << " shares its ID with " << seen[id];
            ObjectLocation location;
            ASSERT_TRUE(remapper.InstanceIDToLocation(id, location));
            EXPECT_EQ(location.pathID, pathID);
        }
    }
}

TEST_F(PersistentManagerTest, LoadErrorMessages)
{
    const std::string tooNew = TempPath("too_new");
    std::vector<uint8_t> bytes = WriteHierarchyFile(15, false);
    const uint32_t version16 = 16u << 24; // stored high byte first
    std::memcpy(bytes.data() + 8, &version16, 4);
    WriteTestFile(tooNew, bytes);
    const std::string good = TempPath("good");
    WriteTestFile(good, WriteHierarchyFile(15, false));
    const std::string damaged = TempPath("damaged");
    std::vector<uint8_t> cut = WriteHierarchyFile(15, false);
    cut.resize(cut.size() / 2);
    WriteTestFile(damaged, cut);

    PersistentManager& manager = *GetPersistentManager();
    struct Case
    {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {good, ""},
        {tooNew, "Failed to load '" + tooNew +
                     "' because its serialized file version is higher than what this version of Orvex supports."},
        {damaged, "Unknown error occurred while loading '" + damaged + "'."},
        // A file that is not there failed to load as well.
        {TempPath("absent"), "Unknown error occurred while loading '" + TempPath("absent") + "'."},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture capture;
        EXPECT_EQ(manager.GetLoadErrorMessage(c.path), c.message) << c.path;
        capture.Stop();
        EXPECT_EQ(manager.IsStreamLoaded(c.path), c.message.empty()) << c.path;
    }
}

namespace
{
std::vector<std::string> gUnreadableFileMessages;

void RecordUnreadableFile(const char* message)
{
    gUnreadableFileMessages.push_back(message);
}
} // namespace

// A file on disk that does not open is reported once, naming the file and the cause: to the
// handler when one is set, else as an error in the log. A file that opens or is not there is
// not reported.
TEST_F(PersistentManagerTest, AFileThatDoesNotOpenIsReportedOnceWithItsCause)
{
    std::vector<uint8_t> good = WriteHierarchyFile(15, false);
    std::vector<uint8_t> cut = good;
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> flipped = good;
    for (size_t i = 0; i < 16; ++i)
        flipped[i] ^= 0xFF;
    std::vector<uint8_t> outsideObject = WriteHierarchyFile(15, false);
    // The file size word (stored high byte first) shrunk below the last object's end.
    const uint32_t shrunk = uint32_t(outsideObject.size() - 4);
    const uint8_t shrunkWord[4] = {uint8_t(shrunk >> 24), uint8_t(shrunk >> 16), uint8_t(shrunk >> 8),
                                   uint8_t(shrunk)};
    std::memcpy(outsideObject.data() + 4, shrunkWord, 4);
    outsideObject.resize(shrunk);

    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* bytes;
        // Empty: not reported.
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"good", &good, ""},
        {"cut", &cut, "it is cut short ("},
        {"flipped", &flipped, "it is not a serialized file ("},
        {"outside_object", &outsideObject, "it is not a serialized file this player reads ("},
        {"absent", nullptr, ""},
    };
    PersistentManager& manager = *GetPersistentManager();
    for (const bool withHandler : {false, true})
    {
        gUnreadableFileMessages.clear();
        manager.SetUnreadableFileHandler(withHandler ? RecordUnreadableFile : nullptr);
        for (const Case& c : cases)
        {
            const std::string path = TempPath(std::string(c.name) + (withHandler ? "_handled" : "_logged"));
            if (c.bytes != nullptr)
                WriteTestFile(path, *c.bytes);
            const std::string log = CaptureLog([&] {
                for (int attempt = 0; attempt < 2; ++attempt)
                    manager.GetLoadErrorMessage(path);
            });
            const std::string report = "The player data file '" + path + "' could not be read: " + c.cause;
            const size_t count = c.cause.empty() ? 0 : 1;
            const size_t logged = withHandler ? 0 : count;
            size_t found = 0;
            for (size_t at = log.find(report); at != std::string::npos; at = log.find(report, at + 1))
                ++found;
            EXPECT_EQ(logged, found) << c.name << "\n" << log;
            if (withHandler)
            {
                ASSERT_EQ(count, gUnreadableFileMessages.size()) << c.name;
                if (count != 0)
                {
                    EXPECT_EQ(0u, gUnreadableFileMessages[0].find(report)) << gUnreadableFileMessages[0];
                }
                gUnreadableFileMessages.clear();
            }
        }
    }
    manager.SetUnreadableFileHandler(nullptr);
}

// The check follows every file's external files: a damaged file two references away fails it
// and is reported; files opened only for the check are closed again, a file open before stays
// open, and a referred file that is not there is passed over.
TEST_F(PersistentManagerTest, CheckingFilesOpensWhatTheyReferToAndClosesWhatItOpened)
{
    // Each file of the chain refers to the next: "chain_0" -> "chain_1" -> "chain_2", which
    // also refers to a file that is not there.
    const std::string absent = TempPath("chain_absent");
    std::filesystem::remove(absent);
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < 3; ++i)
    {
        SerializedFileWriter writer(15, false);
        FileIdentifier external;
        external.pathName = i < 2 ? TempPath("chain_" + std::to_string(i + 1)) : absent;
        writer.AddExternal(external);
        const uint8_t data[4] = {1, 2, 3, 4};
        writer.AddObjectData(1, 9999, 9999, data, sizeof(data));
        files.push_back(writer.Write());
    }
    std::vector<uint8_t> cut = files[2];
    cut.resize(cut.size() / 2);

    PersistentManager& manager = *GetPersistentManager();
    gUnreadableFileMessages.clear();
    manager.SetUnreadableFileHandler(RecordUnreadableFile);
    for (int i = 0; i < 3; ++i)
        WriteTestFile(TempPath("chain_" + std::to_string(i)), files[size_t(i)]);
    EXPECT_EQ("", manager.GetLoadErrorMessage(TempPath("chain_1")));
    ASSERT_TRUE(manager.IsStreamLoaded(TempPath("chain_1")));

    EXPECT_TRUE(manager.CheckFilesOpen({TempPath("chain_0")}));
    EXPECT_TRUE(gUnreadableFileMessages.empty());
    EXPECT_FALSE(manager.IsStreamLoaded(TempPath("chain_0")));
    EXPECT_TRUE(manager.IsStreamLoaded(TempPath("chain_1")));
    EXPECT_FALSE(manager.IsStreamLoaded(TempPath("chain_2")));

    WriteTestFile(TempPath("chain_2"), cut);
    EXPECT_FALSE(manager.CheckFilesOpen({TempPath("chain_0")}));
    ASSERT_EQ(1u, gUnreadableFileMessages.size());
    EXPECT_EQ(0u, gUnreadableFileMessages[0].find("The player data file '" + TempPath("chain_2") +
                                                   "' could not be read: it is cut short ("))
        << gUnreadableFileMessages[0];
    EXPECT_FALSE(manager.IsStreamLoaded(TempPath("chain_0")));
    manager.SetUnreadableFileHandler(nullptr);
}

TEST_F(PersistentManagerTest, MissingObjectsAndUnknownClassesAnswerNull)
{
    const std::string path = TempPath("unknown_class");
    SerializedFileWriter writer(15, false);
    const uint8_t data[4] = {1, 2, 3, 4};
    writer.AddObjectData(3, 9999, 9999, data, sizeof(data));
    WriteTestFile(path, writer.Write());

    PersistentManager& manager = *GetPersistentManager();
    const InstanceID unknownClass = manager.InstanceIDFromPathAndLocalID(path, 3);
    const InstanceID missing = manager.InstanceIDFromPathAndLocalID(path, 4);
    const InstanceID noFile = manager.InstanceIDFromPathAndLocalID(TempPath("nowhere"), 1);
    EXPECT_FALSE(manager.IsObjectAvailable(unknownClass));
    EXPECT_FALSE(manager.IsObjectAvailable(missing));
    EXPECT_EQ(manager.GetSerializedClassID(missing), -1);

    ConsoleCapture capture;
    EXPECT_EQ(manager.LoadObject(unknownClass), nullptr);
    EXPECT_EQ(manager.LoadObject(missing), nullptr);
    EXPECT_EQ(manager.LoadObject(noFile), nullptr);
    const std::string log = capture.Stop();
    EXPECT_NE(log.find("Could not produce class with ID 9999"), std::string::npos) << log;
    EXPECT_EQ(manager.GetQueuedObjectCount(), 0u);
}

TEST_F(PersistentManagerTest, ReferencesIntoAnotherFileLoadItOnDemandAndUnloadingKeepsIDs)
{
    const std::string first = TempPath("external_first");
    WriteTestFile(first, WriteHierarchyFile(15, false));

    // The second file: "Other" whose Transform's parent is the first file's root Transform.
    const std::string second = TempPath("external_second");
    {
        GameObject& other = CreateGameObjectWithComponents("Other", "Transform", nullptr);
        GameObject& stand = CreateGameObjectWithComponents("Stand", "Transform", nullptr);
        EXPECT_TRUE(other.GetTransformPtr()->SetParent(stand.GetTransformPtr()));
        SerializedFileWriter writer(15, false);
        FileIdentifier external;
        external.pathName = first;
        writer.AddExternal(external);
        {
            FixtureMapping mapping;
            mapping.Map(other, 0, 1);
            mapping.Map(*other.GetTransformPtr(), 0, 2);
            mapping.Map(*stand.GetTransformPtr(), 1, kRootTransformPathID);
            EXPECT_TRUE(writer.AddObject(1, other, kFileFlags));
            EXPECT_TRUE(writer.AddObject(2, *other.GetTransformPtr(), kFileFlags));
        }
        DestroyGameObjectHierarchy(stand);
        WriteTestFile(second, writer.Write());
    }

    PersistentManager& manager = *GetPersistentManager();
    const std::vector<InstanceID> ids = LoadAll(second);
    ASSERT_EQ(ids.size(), 2u);
    const InstanceID rootTransformID = manager.InstanceIDFromPathAndLocalID(first, kRootTransformPathID);
    Transform* rootTransform = dynamic_cast<Transform*>(Object::IDToPointer(rootTransformID));
    ASSERT_NE(rootTransform, nullptr);
    m_Loaded.push_back(manager.InstanceIDFromPathAndLocalID(first, kRootPathID));
    m_Loaded.push_back(manager.InstanceIDFromPathAndLocalID(first, kChildPathID));
    m_Loaded.push_back(rootTransformID);
    m_Loaded.push_back(manager.InstanceIDFromPathAndLocalID(first, kChildTransformPathID));
    EXPECT_TRUE(manager.IsStreamLoaded(first));
    EXPECT_TRUE(rootTransform->IsPersistent());
    Transform* otherTransform = dynamic_cast<Transform*>(Object::IDToPointer(ids[1]));
    ASSERT_NE(otherTransform, nullptr);
    EXPECT_EQ(otherTransform->GetParent(), rootTransform);

    // Unloading closes the file; the IDs stay with their locations.
    manager.UnloadStream(first, true);
    EXPECT_FALSE(manager.IsStreamLoaded(first));
    EXPECT_TRUE(manager.IsStreamLoaded(second));
    EXPECT_EQ(manager.InstanceIDFromPathAndLocalID(first, kRootTransformPathID), rootTransformID);

    ConsoleCapture capture;
    manager.UnloadUnusedStreams();
    const std::string log = capture.Stop();
    EXPECT_NE(log.find("Unloading 1 Unused Serialized files (Serialized files now loaded: 0)"), std::string::npos)
        << log;
    EXPECT_FALSE(manager.IsStreamLoaded(second));
}

TEST_F(PersistentManagerTest, AnObjectReadOnlyInPartIsNotKept)
{
    const std::string path = TempPath("partly_read");
    SerializedFileWriter writer(15, false);
    {
        TagManager& tags = NewObject<TagManager>();
        tags.Reset();
        EXPECT_TRUE(writer.AddObject(1, tags, kFileFlags));
        DestroySingleObject(&tags);
    }
    // A game object whose data ends after a few bytes.
    const uint8_t data[4] = {1, 0, 0, 0};
    writer.AddObjectData(2, ClassID(GameObject), ClassID(GameObject), data, sizeof(data));
    WriteTestFile(path, writer.Write());

    ConsoleCapture capture;
    const std::vector<InstanceID> ids = LoadAll(path);
    capture.Stop();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_EQ(ids[1], 0);
    PersistentManager& manager = *GetPersistentManager();
    const InstanceID broken = manager.InstanceIDFromPathAndLocalID(path, 2);
    EXPECT_EQ(Object::IDToPointer(broken), nullptr);
    EXPECT_EQ(manager.GetQueuedObjectCount(), 0u);
    {
        ConsoleCapture again;
        EXPECT_EQ(manager.LoadObject(broken), nullptr);
        again.Stop();
    }
    EXPECT_EQ(Object::IDToPointer(broken), nullptr);
}
} // namespace PersistentManagerTestsFile
