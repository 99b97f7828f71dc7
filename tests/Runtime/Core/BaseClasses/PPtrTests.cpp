#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace
{
// Visits the two stored fields of a reference; as a read pass it supplies them.
class ReferenceFieldPass
{
public:
    ReferenceFieldPass(bool reading, bool forFile) : m_Reading(reading), m_ForFile(forFile) {}
    bool IsReading() const { return m_Reading; }
    bool IsSerializingForFile() const { return m_ForFile; }

    void Transfer(int32_t& value, const char* name)
    {
        names.push_back(std::string("int ") + name);
        if (m_Reading)
            value = fileID;
        else
            fileID = value;
    }
    void Transfer(int64_t& value, const char* name)
    {
        names.push_back(std::string("SInt64 ") + name);
        if (m_Reading)
            value = pathID;
        else
            pathID = value;
    }

    int32_t fileID = 0;
    int64_t pathID = 0;
    std::vector<std::string> names;

private:
    bool m_Reading;
    bool m_ForFile;
};
} // namespace

TEST(PPtrTest, StoredAsFileAndPathIDForFilesAndAsTheInstanceIDInMemory)
{
    objecttest::RegisterTestClasses();
    objecttest::FakePersistentManager persistentManager;
    const InstanceID stored = persistentManager.InstanceIDFromPathAndLocalID("local1", 77);

    struct Case
    {
        const char* name;
        bool forFile;
        InstanceID instanceID;
        int32_t fileID;
        int64_t pathID;
    };
    const Case cases[] = {
        {"file, stored object", true, stored, 1, 77},
        {"file, no reference", true, 0, 0, 0},
        // An object of no file: the persistent manager gives (0, 0).
        {"file, run-time object", true, -4242, 0, 0},
        {"memory", false, stored, stored, 0},
        {"memory, run-time object", false, -4242, -4242, 0},
    };
    for (const Case& c : cases)
    {
        PPtr<Orvex::GameObject> reference;
        reference.SetInstanceID(c.instanceID);
        ReferenceFieldPass writer(false, c.forFile);
        reference.Transfer(writer);
        EXPECT_EQ((std::vector<std::string>{"int m_FileID", "SInt64 m_PathID"}), writer.names) << c.name;
        EXPECT_EQ(c.fileID, writer.fileID) << c.name;
        EXPECT_EQ(c.pathID, writer.pathID) << c.name;

        // Reading the same fields back gives the reference again, except for run-time
        // objects stored for a file, which no file can name.
        ReferenceFieldPass reader(true, c.forFile);
        reader.fileID = writer.fileID;
        reader.pathID = writer.pathID;
        PPtr<Orvex::GameObject> read;
        read.SetInstanceID(12345);
        read.Transfer(reader);
        const InstanceID expected = c.forFile && c.fileID == 0 ? 0 : c.instanceID;
        EXPECT_EQ(expected, read.GetInstanceID()) << c.name;
    }
}

TEST(PPtrTest, ResolvesOnlyLiveObjectsOfItsClass)
{
    objecttest::RegisterTestClasses();
    Object* object = objecttest::ProduceTestObject();
    ASSERT_NE(nullptr, object);
    PPtr<objecttest::TestObject> same;
    same.SetInstanceID(object->GetInstanceID());
    EXPECT_EQ(object, same.Resolve());
    PPtr<Orvex::GameObject> other;
    other.SetInstanceID(object->GetInstanceID());
    EXPECT_EQ(nullptr, other.Resolve()) << "another class";
    EXPECT_EQ(nullptr, PPtr<Orvex::GameObject>().Resolve());
    const InstanceID id = object->GetInstanceID();
    DestroySingleObject(object);
    same.SetInstanceID(id);
    EXPECT_EQ(nullptr, same.Resolve());
}
