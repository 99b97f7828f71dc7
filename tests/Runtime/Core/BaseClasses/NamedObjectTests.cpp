#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "ObjectTestSupport.h"
#include "RecordingTransfer.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/Containers/ConstantString.h"

namespace NamedObjectTestsFile
{
using namespace objecttest;

namespace
{
// A concrete named asset; the base itself is abstract.
class TestNamedObject : public NamedObject
{
public:
    static constexpr int kClassID = 280;
    explicit TestNamedObject(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

class NamedObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        Object::RegisterClass(TestNamedObject::kClassID, ClassID(NamedObject), "TestNamedObject",
                              sizeof(TestNamedObject), &ConstructObject<TestNamedObject>, false);
        Object::InitializeAllClasses();
        object = static_cast<NamedObject*>(Object::Produce(TestNamedObject::kClassID, 0, kMemBaseObject,
                                                            ObjectCreationMode::Default));
        ASSERT_NE(nullptr, object);
    }
    void TearDown() override { DestroySingleObject(object); }
    NamedObject* object = nullptr;
};
} // namespace

TEST_F(NamedObjectTest, IsTheAbstractClass130BelowEditorExtension)
{
    const RTTI* rtti = Object::ClassIDToRTTI(ClassID(NamedObject));
    ASSERT_NE(nullptr, rtti);
    EXPECT_EQ(130, ClassID(NamedObject));
    EXPECT_STREQ("NamedObject", rtti->className);
    EXPECT_TRUE(rtti->isAbstract);
    ASSERT_NE(nullptr, rtti->base);
    EXPECT_EQ(ClassID(EditorExtension), rtti->base->classID);
    EXPECT_EQ(nullptr, Object::Produce(ClassID(NamedObject), 0, kMemBaseObject, ObjectCreationMode::Default));
    EXPECT_TRUE(object->IsDerivedFrom(ClassID(NamedObject)));
}

TEST_F(NamedObjectTest, NewObjectHasTheCommonEmptyName)
{
    EXPECT_STREQ("", object->GetName());
    EXPECT_EQ(CommonString::gEmpty, object->GetName());
}

TEST_F(NamedObjectTest, NamesAreKeptAsConstantStrings)
{
    struct Case
    {
        const char* name;
        const char* expected;
        bool common;
    };
    const std::vector<Case> cases = {
        {"Rock", "Rock", false},
        {"float", "float", true},
        {"vector", "vector", true},
        {"A name with spaces", "A name with spaces", false},
        {"", "", true},
        {nullptr, "", true},
    };
    for (const Case& c : cases)
    {
        object->SetName("something else first");
        object->SetName(c.name);
        EXPECT_STREQ(c.expected, object->GetName()) << c.expected;
        EXPECT_EQ(object->GetNameString().c_str(), object->GetName());
        EXPECT_EQ(c.common, IsCommonStringPointer(object->GetName())) << c.expected;
        if (c.name != nullptr)
        {
            EXPECT_NE(c.name, object->GetName()) << "the name is a copy";
        }
    }
}

TEST_F(NamedObjectTest, SettingTheCurrentTextKeepsTheString)
{
    object->SetName("Rock");
    const char* before = object->GetName();
    std::string sameText = "Rock";
    object->SetName(sameText.c_str());
    EXPECT_EQ(before, object->GetName());

    object->SetName("Stone");
    EXPECT_NE(before, object->GetName());
    EXPECT_STREQ("Stone", object->GetName());
}

TEST_F(NamedObjectTest, TransferVisitsTheNameOnly)
{
    object->SetName("Rock");
    RecordingTransfer writer;
    object->Transfer(writer);
    const std::vector<RecordingTransfer::Field> expected = {{"m_Name", "string", 0}};
    EXPECT_EQ(expected, writer.fields);
    EXPECT_EQ("Rock", writer.strings["m_Name"]);
    EXPECT_STREQ("Rock", object->GetName());
}

TEST_F(NamedObjectTest, ReadingAssignsTheStoredName)
{
    struct Case
    {
        const char* current;
        const char* stored;
        bool keepsString;
    };
    const std::vector<Case> cases = {
        {"Rock", "Stone", false},
        {"Rock", "Rock", true},
        {"", "string", false},
        {"Rock", "", false},
    };
    for (const Case& c : cases)
    {
        object->SetName(c.current);
        const char* before = object->GetName();
        RecordingTransfer reader(true);
        reader.strings["m_Name"] = c.stored;
        object->Transfer(reader);
        EXPECT_STREQ(c.stored, object->GetName()) << c.stored;
        EXPECT_EQ(c.keepsString, before == object->GetName()) << c.stored;
    }
    // A stream without the field keeps the name.
    object->SetName("Kept");
    RecordingTransfer reader(true);
    object->Transfer(reader);
    EXPECT_STREQ("Kept", object->GetName());
}
} // namespace NamedObjectTestsFile
