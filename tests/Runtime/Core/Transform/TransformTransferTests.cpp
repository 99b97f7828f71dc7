#include <gtest/gtest.h>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "RectTransformTestSupport.h"
#include "TransformRecordingTransfer.h"
#include "TransformTestSupport.h"

using transformtest::TransformRecordingTransfer;
typedef objecttest::RecordingTransfer::Field Field;

namespace
{
// The last count fields: the base classes' own fields come before them.
std::vector<Field> Tail(const std::vector<Field>& fields, size_t count)
{
    if (fields.size() < count)
        return fields;
    return std::vector<Field>(fields.end() - std::ptrdiff_t(count), fields.end());
}

const std::vector<Field> kTransformFields = {
    {"m_LocalRotation", "Quaternionf", 0x200800},
    {"m_LocalPosition", "Vector3f", 0x200800},
    {"m_LocalScale", "Vector3f", 0x200800},
    {"m_Children", "vector of PPtr<Transform>", 0x10041},
    {"m_Father", "PPtr<Transform>", 0x10001},
};

Transform* ProduceLooseTransform(int classID = ClassID(Transform))
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    return object != nullptr ? static_cast<Transform*>(object) : nullptr;
}

class TransformTransferTest : public transformtest::TransformHierarchyTest
{
};
} // namespace

TEST(PPtrTypeString, NamesTheClass)
{
    EXPECT_STREQ("PPtr<Transform>", PPtr<Transform>::GetTypeString());
    EXPECT_STREQ("PPtr<RectTransform>", PPtr<RectTransform>::GetTypeString());
}

TEST_F(TransformTransferTest, WritesTheLocalPoseThenTheHierarchy)
{
    const Quaternionf rotation = transformtest::AxisAngle(Vector3f(0, 1, 0), 0.5f);
    Transform& root = MakeTransform("Root", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform& t = MakeTransform("T", &root, Vector3f(1, 2, 3), rotation, Vector3f(4, 5, 6));
    Transform& a = MakeTransform("A", &t, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform& b = MakeTransform("B", &t, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));

    struct Case
    {
        const char* name;
        bool cloning;
        size_t fieldCount;
    };
    const Case cases[] = {{"stored", false, 5}, {"in-memory copy", true, 3}};
    for (const Case& c : cases)
    {
        TransformRecordingTransfer writer(false, c.cloning);
        t.Transfer(writer);
        const std::vector<Field> expected(kTransformFields.begin(), kTransformFields.begin() + std::ptrdiff_t(c.fieldCount));
        EXPECT_EQ(expected, Tail(writer.fields, c.fieldCount)) << c.name;
        // Nothing of the hierarchy is visited in a copy.
        for (const Field& field : writer.fields)
        {
            if (c.cloning)
            {
                EXPECT_NE("m_Children", field.name) << c.name;
                EXPECT_NE("m_Father", field.name) << c.name;
            }
        }
        EXPECT_EQ(rotation, writer.quaternions["m_LocalRotation"]) << c.name;
        EXPECT_EQ(Vector3f(1, 2, 3), writer.vectors3["m_LocalPosition"]) << c.name;
        EXPECT_EQ(Vector3f(4, 5, 6), writer.vectors3["m_LocalScale"]) << c.name;
        if (!c.cloning)
        {
            EXPECT_EQ((std::vector<InstanceID>{a.GetInstanceID(), b.GetInstanceID()}), writer.references["m_Children"]);
            EXPECT_EQ((std::vector<InstanceID>{root.GetInstanceID()}), writer.references["m_Father"]);
        }
    }
}

TEST_F(TransformTransferTest, ReadingResolvesReferencesAndConsistencyRepairsTheRest)
{
    Transform& parent = MakeTransform("Parent", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform& child = MakeTransform("Child", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform* loaded = ProduceLooseTransform();
    ASSERT_NE(nullptr, loaded);
    // The child names the loaded transform as its parent, as stored data would.
    child.SetParent(loaded, Transform::kDisableTransformMessage);
    loaded->SetParent(nullptr, Transform::kDisableTransformMessage);

    TransformRecordingTransfer reader(true);
    reader.quaternions["m_LocalRotation"] = Quaternionf(0, 0, 0, 0);
    reader.vectors3["m_LocalPosition"] = Vector3f(7, 8, 9);
    reader.vectors3["m_LocalScale"] = Vector3f(2, 2, 2);
    // The second child is an ID that names no object.
    reader.references["m_Children"] = {child.GetInstanceID(), -999998};
    reader.references["m_Father"] = {parent.GetInstanceID()};
    loaded->Transfer(reader);

    EXPECT_EQ(UniformScale, loaded->GetScaleKind());
    EXPECT_EQ(Vector3f(7, 8, 9), loaded->GetLocalPosition());
    EXPECT_EQ(&parent, loaded->GetParent());
    ASSERT_EQ(2, loaded->GetChildrenCount());
    EXPECT_EQ(&child, loaded->GetChildPtr(0));
    EXPECT_EQ(nullptr, loaded->GetChildPtr(1));

    objecttest::LogCapture log;
    loaded->CheckConsistency();
    EXPECT_EQ(Quaternionf::identity(), loaded->GetLocalRotation());
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child can't be loaded"));
    ASSERT_EQ(1, loaded->GetChildrenCount());
    EXPECT_EQ(&child, loaded->GetChildPtr(0));
    ASSERT_EQ(1, parent.GetChildrenCount());
    EXPECT_EQ(loaded, parent.GetChildPtr(0));

    loaded->SetParent(nullptr, Transform::kDisableTransformMessage);
    child.SetParent(nullptr, Transform::kDisableTransformMessage);
    DestroySingleObject(loaded);
}

TEST_F(TransformTransferTest, AChildListedMoreThanOnceIsKeptOnce)
{
    Transform& child = MakeTransform("Child", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform& other = MakeTransform("Other", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform* loaded = ProduceLooseTransform();
    ASSERT_NE(nullptr, loaded);
    loaded->Reset();
    child.SetParent(loaded, Transform::kDisableTransformMessage);
    other.SetParent(loaded, Transform::kDisableTransformMessage);

    TransformRecordingTransfer reader(true);
    reader.quaternions["m_LocalRotation"] = Quaternionf::identity();
    reader.vectors3["m_LocalPosition"] = Vector3f(0, 0, 0);
    reader.vectors3["m_LocalScale"] = Vector3f(1, 1, 1);
    reader.references["m_Children"] = {child.GetInstanceID(), other.GetInstanceID(), child.GetInstanceID(),
                                       child.GetInstanceID()};
    reader.references["m_Father"] = {0};
    loaded->Transfer(reader);
    ASSERT_EQ(4, loaded->GetChildrenCount());

    objecttest::LogCapture log;
    loaded->CheckConsistency();
    EXPECT_EQ(std::vector<std::string>{"CheckConsistency: Transform child is linked multiple times to parent; "
                                       "removed extraneous links from parent"},
              log.messages);
    ASSERT_EQ(2, loaded->GetChildrenCount());
    EXPECT_EQ(&child, loaded->GetChildPtr(0));
    EXPECT_EQ(&other, loaded->GetChildPtr(1));

    child.SetParent(nullptr, Transform::kDisableTransformMessage);
    other.SetParent(nullptr, Transform::kDisableTransformMessage);
    DestroySingleObject(loaded);
}

TEST_F(TransformTransferTest, RemappingWritesTheNewReferencesBack)
{
    Transform& first = MakeTransform("First", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform& second = MakeTransform("Second", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform* t = ProduceLooseTransform();
    ASSERT_NE(nullptr, t);
    t->Reset();
    t->SetParent(&first, Transform::kDisableTransformMessage);

    TransformRecordingTransfer remap(false, false, true);
    remap.references["m_Children"] = {};
    remap.references["m_Father"] = {second.GetInstanceID()};
    t->Transfer(remap);
    EXPECT_EQ(&second, t->GetParent());
    // The pose is not a reference: untouched.
    EXPECT_EQ(Vector3f(1, 1, 1), t->GetLocalScale());

    // The remap changes the raw link only; the repair moves t into its new parent's list.
    {
        objecttest::LogCapture log;
        first.CheckConsistency();
        t->CheckConsistency();
        EXPECT_TRUE(log.Contains("CheckConsistency: Transform child has another parent"));
    }
    EXPECT_EQ(0, first.GetChildrenCount());
    ASSERT_EQ(1, second.GetChildrenCount());
    EXPECT_EQ(t, second.GetChildPtr(0));
    t->SetParent(nullptr, Transform::kDisableTransformMessage);
    DestroySingleObject(t);
}

TEST_F(TransformTransferTest, RectTransformWritesItsVectorsAfterTheTransformFields)
{
    Transform* t = ProduceLooseTransform(ClassID(RectTransform));
    ASSERT_NE(nullptr, t);
    RectTransform* rect = AsRectTransform(t);
    ASSERT_NE(nullptr, rect);
    rect->Reset();
    rect->SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect->SetAnchorMax(Vector2f(0.9f, 0.8f));
    rect->SetAnchoredPosition(Vector2f(3, 4));
    rect->SetSizeDelta(Vector2f(-10, 20));
    rect->SetPivot(Vector2f(0, 1));

    TransformRecordingTransfer writer;
    rect->Transfer(writer);
    std::vector<Field> expected = kTransformFields;
    for (const char* name : {"m_AnchorMin", "m_AnchorMax", "m_AnchoredPosition", "m_SizeDelta", "m_Pivot"})
        expected.push_back({name, "Vector2f", 0x200000});
    EXPECT_EQ(expected, Tail(writer.fields, expected.size()));
    EXPECT_EQ(Vector2f(0.1f, 0.2f), writer.vectors2["m_AnchorMin"]);
    EXPECT_EQ(Vector2f(0.9f, 0.8f), writer.vectors2["m_AnchorMax"]);
    EXPECT_EQ(Vector2f(3, 4), writer.vectors2["m_AnchoredPosition"]);
    EXPECT_EQ(Vector2f(-10, 20), writer.vectors2["m_SizeDelta"]);
    EXPECT_EQ(Vector2f(0, 1), writer.vectors2["m_Pivot"]);

    // Read into a fresh one; the rectangle follows after loading.
    Transform* loadedTransform = ProduceLooseTransform(ClassID(RectTransform));
    ASSERT_NE(nullptr, loadedTransform);
    RectTransform* loaded = AsRectTransform(loadedTransform);
    TransformRecordingTransfer reader(true);
    reader.quaternions = writer.quaternions;
    reader.vectors3 = writer.vectors3;
    reader.vectors2 = writer.vectors2;
    reader.references["m_Children"] = {};
    reader.references["m_Father"] = {0};
    loaded->Transfer(reader);
    loaded->AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(Vector2f(3, 4), loaded->GetAnchoredPosition());
    EXPECT_EQ(Vector2f(-10, 20), loaded->GetSizeDelta());
    EXPECT_TRUE(recttest::RectNear(rect->GetRect(), loaded->GetRect()));
    EXPECT_TRUE(recttest::RectNear(Rectf(0, -20, -10, 20), loaded->GetRect()));

    DestroySingleObject(t);
    DestroySingleObject(loadedTransform);
}
