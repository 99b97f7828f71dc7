// Stored forms of the 2D physics classes: the current layouts written and read back, the
// older layouts read into the current classes, and the clamps of their consistency checks.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/Physics2DAssetWriter/Physics2DOlderLayouts.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace
{
template <class T> T* Produce()
{
    Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
    return static_cast<T*>(object);
}

// The objects read back; destroyed with the fixture.
class Physics2DStoredFormTest : public ::testing::Test
{
protected:
    void SetUp() override { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    template <class T> T& Read(const std::vector<uint8_t>& file, int64_t pathID)
    {
        T* object = Produce<T>();
        m_Objects.push_back(object);
        serializetest::MemoryFile memory;
        EXPECT_EQ(0, memory.Open(file));
        if (memory.file != nullptr)
        {
            EXPECT_TRUE(memory.file->ReadObject(pathID, ObjectCreationMode::Default, false, nullptr, nullptr, *object));
        }
        object->CheckConsistency();
        return *object;
    }
    template <class T> T& Make()
    {
        T* object = Produce<T>();
        object->Reset();
        m_Objects.push_back(object);
        return *object;
    }

    std::vector<Object*> m_Objects;
};

TEST_F(Physics2DStoredFormTest, OlderColliderCentreBecomesTheOffsetUnlessItIsNotFinite)
{
    struct Case
    {
        Vector2f center;
        Vector2f expected;
        bool bigEndian;
        const char* seed;
    };
    const Case cases[] = {
        {Vector2f(1.0f, 2.0f), Vector2f(1.0f, 2.0f), false, "box_v1_le"},
        {Vector2f(NAN, 0.0f), Vector2f(0.0f, 0.0f), false, "box_v1_nan"},
        {Vector2f(0.5f, INFINITY), Vector2f(0.0f, 0.0f), true, "box_v1_inf_be"},
    };
    for (const Case& c : cases)
    {
        SerializedFileWriter writer(15, c.bigEndian);
        OlderBoxCollider2D box;
        box.center = c.center;
        box.size = Vector2f(0.0f, -5.0f);
        AddOlderBoxCollider2D(writer, c.bigEndian, 1, box);
        BoxCollider2D& read = Read<BoxCollider2D>(writer.Write(), 1);
        EXPECT_EQ(c.expected.x, read.GetOffset().x) << c.seed;
        EXPECT_EQ(c.expected.y, read.GetOffset().y) << c.seed;
        EXPECT_FLOAT_EQ(1e-4f, read.GetSize().x) << c.seed;
        EXPECT_FLOAT_EQ(1e-4f, read.GetSize().y) << c.seed;
    }
    SerializedFileWriter writer(15, false);
    OlderCircleCollider2D circle;
    circle.center = Vector2f(3.0f, 4.0f);
    circle.radius = 2e6f;
    AddOlderCircleCollider2D(writer, false, 2, circle);
    CircleCollider2D& read = Read<CircleCollider2D>(writer.Write(), 2);
    EXPECT_FLOAT_EQ(3.0f, read.GetOffset().x);
    EXPECT_FLOAT_EQ(1e6f, read.GetRadius());
}

TEST_F(Physics2DStoredFormTest, OlderRigidbodyFixedAngleBecomesTheRotationConstraint)
{
    for (bool fixed : {true, false})
    {
        SerializedFileWriter writer(15, false);
        OlderRigidbody2D body;
        body.fixedAngle = fixed;
        body.mass = -3.0f;
        AddOlderRigidbody2D(writer, false, 1, body);
        Rigidbody2D& read = Read<Rigidbody2D>(writer.Write(), 1);
        EXPECT_EQ(fixed, read.GetFixedAngle());
        EXPECT_FLOAT_EQ(1e-4f, read.GetMass());
    }
}

TEST_F(Physics2DStoredFormTest, OlderFieldNamesAreReadUnderTheirNewNames)
{
    SerializedFileWriter writer(15, false);
    OlderPolygonCollider2D polygon;
    polygon.paths = {{Vector2f(0, 0), Vector2f(2, 0), Vector2f(0, 2)}};
    AddOlderPolygonCollider2D(writer, false, 1, polygon);
    OlderPhysics2DSettings settings;
    settings.deleteStopsCallbacks = true;
    settings.velocityIterations = 0;
    AddOlderPhysics2DSettings(writer, false, 2, settings);
    const std::vector<uint8_t> file = writer.Write();
    PolygonCollider2D& readPolygon = Read<PolygonCollider2D>(file, 1);
    ASSERT_EQ(1u, readPolygon.GetPolygon().GetPathCount());
    EXPECT_EQ(3u, readPolygon.GetPoints().size());
    EXPECT_FLOAT_EQ(2.0f, readPolygon.GetPoints()[1].x);
    Physics2DSettings& readSettings = Read<Physics2DSettings>(file, 2);
    EXPECT_TRUE(readSettings.GetValues().changeStopsCallbacks);
    EXPECT_EQ(1, readSettings.GetValues().velocityIterations);
    EXPECT_EQ(32u, readSettings.GetLayerCollisionMatrix().size());
}

TEST_F(Physics2DStoredFormTest, CurrentLayoutsRoundTripAndClampOnLoad)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        BoxCollider2D& box = Make<BoxCollider2D>();
        box.SetSize(Vector2f(2.0f, 3.0f));
        box.SetOffset(Vector2f(0.25f, -1.0f));
        Rigidbody2D& body = Make<Rigidbody2D>();
        body.SetConstraints(kFreezePositionX | kFreezeRotation);
        body.SetDrag(-1.0f);
        PhysicsMaterial2D& material = Make<PhysicsMaterial2D>();
        material.SetFriction(-1.0f);
        material.SetBounciness(200000.0f);
        Physics2DSettings& settings = Make<Physics2DSettings>();
        settings.GetValuesForWriting().positionIterations = 0;
        settings.GetValuesForWriting().velocityIterations = 2000000000;
        settings.GetValuesForWriting().minPenetrationForPenalty = 5.0f;
        settings.IgnoreLayerCollision(8, 9, true);
        PolygonCollider2D& polygon = Make<PolygonCollider2D>();

        SerializedFileWriter writer(15, bigEndian);
        writer.AddObject(1, box);
        writer.AddObject(2, body);
        writer.AddObject(3, material);
        writer.AddObject(4, settings);
        writer.AddObject(5, polygon);
        const std::vector<uint8_t> file = writer.Write();

        BoxCollider2D& readBox = Read<BoxCollider2D>(file, 1);
        EXPECT_FLOAT_EQ(3.0f, readBox.GetSize().y);
        EXPECT_FLOAT_EQ(0.25f, readBox.GetOffset().x);
        Rigidbody2D& readBody = Read<Rigidbody2D>(file, 2);
        EXPECT_EQ(kFreezePositionX | kFreezeRotation, readBody.GetConstraints());
        EXPECT_FLOAT_EQ(0.0f, readBody.GetDrag());
        PhysicsMaterial2D& readMaterial = Read<PhysicsMaterial2D>(file, 3);
        EXPECT_FLOAT_EQ(0.0f, readMaterial.GetFriction());
        EXPECT_FLOAT_EQ(100000.0f, readMaterial.GetBounciness());
        Physics2DSettings& readSettings = Read<Physics2DSettings>(file, 4);
        EXPECT_EQ(1, readSettings.GetValues().positionIterations);
        // A crafted count cannot stall the step.
        EXPECT_EQ(64, readSettings.GetValues().velocityIterations);
        EXPECT_FLOAT_EQ(1.0f, readSettings.GetValues().minPenetrationForPenalty);
        EXPECT_TRUE(readSettings.GetIgnoreLayerCollision(9, 8));
        PolygonCollider2D& readPolygon = Read<PolygonCollider2D>(file, 5);
        EXPECT_EQ(5u, readPolygon.GetPoints().size());
    }
}
} // namespace
