#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "SerializeTestSupport.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace TransferUtilityTestsFile
{
using namespace serializetest;
using Orvex::Component;
using Orvex::GameObject;

namespace
{
// Records the after-load modes it is given.
class RecordingNamedObject : public NamedObject
{
public:
    static constexpr int kClassID = 296;
    explicit RecordingNamedObject(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AfterLoad(AfterLoadMode mode) override { modes.push_back(mode); }
    std::vector<AfterLoadMode> modes;
};

class TransferUtilityTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSerializeTestClasses();
        if (Object::ClassIDToRTTI(RecordingNamedObject::kClassID) == nullptr)
        {
            Object::RegisterClass(RecordingNamedObject::kClassID, ClassID(NamedObject), "RecordingNamedObject",
                                  sizeof(RecordingNamedObject), &ConstructObject<RecordingNamedObject>, false);
            Object::InitializeAllClasses();
        }
    }
    void TearDown() override
    {
        for (Object* object : created)
            DestroySingleObject(object);
    }
    template <class T> T& Make()
    {
        T& object = NewObject<T>();
        created.push_back(&object);
        return object;
    }
    std::vector<Object*> created;
};

TEST_F(TransferUtilityTest, ObjectThroughAByteArray)
{
    GameObject& source = Make<GameObject>();
    source.SetName("Keeper");
    source.SetLayer(9);
    dynamic_array<uint8_t> data;
    data.push_back(0xEE);
    WriteObjectToVector(source, data);
    EXPECT_EQ(WriteObject(source), Bytes(data.begin(), data.end())) << "the array is emptied first";
    EXPECT_EQ(data.size(), data.capacity()) << "the storage is shrunk to what was written";
    GameObject& destination = Make<GameObject>();
    EXPECT_TRUE(ReadObjectFromVector(destination, data));
    EXPECT_STREQ("Keeper", destination.GetName());
    EXPECT_EQ(9u, destination.GetLayer());
}

// A read that fails keeps nothing of what it read: the object has its earlier state.
TEST_F(TransferUtilityTest, FailedReadLeavesTheObjectAsItWas)
{
    struct DamageCase
    {
        const char* name;
        size_t keptBytes;
    };
    GameObject& source = Make<GameObject>();
    source.SetName("A long enough name");
    source.SetLayer(3);
    source.SetTag(4);
    dynamic_array<uint8_t> data;
    WriteObjectToVector(source, data);
    for (const DamageCase& test : std::vector<DamageCase>{{"inside the layer", 6}, {"inside the name", 14},
                                                          {"before the tag", data.size() - 3}, {"empty", 0}})
    {
        dynamic_array<uint8_t> damaged;
        for (size_t i = 0; i < test.keptBytes; ++i)
            damaged.push_back(data[i]);
        GameObject& destination = Make<GameObject>();
        destination.SetName("Before");
        destination.SetLayer(1);
        destination.SetTag(2);
        bool ok = true;
        const std::string log = CaptureLog([&] { ok = ReadObjectFromVector(destination, damaged); });
        EXPECT_FALSE(ok) << test.name;
        EXPECT_NE(std::string::npos, log.find("Error while reading serialized data.")) << test.name;
        EXPECT_STREQ("Before", destination.GetName()) << test.name;
        EXPECT_EQ(1u, destination.GetLayer()) << test.name;
        EXPECT_EQ(2, destination.GetTag()) << test.name;
    }
}

TEST_F(TransferUtilityTest, CopySerializedCopiesTheStateAndRunsAfterLoad)
{
    RecordingNamedObject& source = Make<RecordingNamedObject>();
    source.SetName("Original");
    RecordingNamedObject& destination = Make<RecordingNamedObject>();
    EXPECT_TRUE(CopySerialized(source, destination));
    EXPECT_STREQ("Original", destination.GetName());
    EXPECT_EQ(std::vector<AfterLoadMode>{AfterLoadMode::CreatedFromCode}, destination.modes);
    EXPECT_TRUE(source.modes.empty());
}

TEST_F(TransferUtilityTest, CopySerializedKeepsTheDestinationsComponents)
{
    GameObject& source = Make<GameObject>();
    source.SetName("Source");
    source.SetLayer(4);
    Component& sourceComponent = Make<Component>();
    source.AddComponentWithoutNotification(sourceComponent);
    GameObject& destination = Make<GameObject>();
    Component& destinationComponent = Make<Component>();
    destination.AddComponentWithoutNotification(destinationComponent);
    EXPECT_TRUE(CopySerialized(source, destination));
    EXPECT_STREQ("Source", destination.GetName());
    EXPECT_EQ(4u, destination.GetLayer());
    ASSERT_EQ(1, destination.GetComponentCount());
    EXPECT_EQ(&destinationComponent, destination.GetComponentPtrAtIndex(0));
    EXPECT_EQ(&destination, destinationComponent.GetGameObjectPtr());
    source.RemoveComponentAtIndex(0);
    destination.RemoveComponentAtIndex(0);
}

TEST_F(TransferUtilityTest, CopySerializedRefusesAnotherClass)
{
    RecordingNamedObject& source = Make<RecordingNamedObject>();
    source.SetName("Original");
    TestNamedObject& destination = Make<TestNamedObject>();
    destination.SetName("Untouched");
    bool ok = true;
    const std::string log = CaptureLog([&] { ok = CopySerialized(source, destination); });
    EXPECT_FALSE(ok);
    EXPECT_NE(std::string::npos, log.find("Source and Destination Types do not match"));
    EXPECT_STREQ("Untouched", destination.GetName());
}
} // namespace
} // namespace TransferUtilityTestsFile
