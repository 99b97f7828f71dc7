// The seeds of the stored 2D physics fuzz target, as its passes read them. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GI/Polygon2D.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
// The classes in the order of the seed's class bits.
const int kSeedClasses[] = {ClassID(Rigidbody2D),       ClassID(BoxCollider2D),    ClassID(CircleCollider2D),
                            ClassID(PolygonCollider2D), ClassID(Physics2DSettings), ClassID(PhysicsMaterial2D)};

class Physics2DFuzzSeeds : public ::testing::Test
{
protected:
    void SetUp() override { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    template <class T> T& Make()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
        object->Reset();
        m_Objects.push_back(object);
        return *static_cast<T*>(object);
    }
    Object& MakeOfClass(int classID)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        object->Reset();
        m_Objects.push_back(object);
        return *object;
    }
    // The first byte of a seed: pass in bits 0-1, class in bits 2-4, the world pass in bit 5.
    void AddSeed(const std::string& name, int pass, int classIndex, bool world, Object& object)
    {
        StoredBytes stored;
        if (pass == 1 || pass == 3)
        {
            TypeTree tree;
            stored = WriteStoredOtherByteOrder(object, tree);
        }
        else
            stored = WriteStored(object);
        StoredBytes seed;
        seed.push_back(uint8_t(pass | classIndex << 2 | (world ? 32 : 0)));
        seed.insert(seed.end(), stored.begin(), stored.end());
        m_Seeds.push_back({name, seed});
    }

    std::vector<Object*> m_Objects;
    std::vector<std::pair<std::string, StoredBytes>> m_Seeds;
};

TEST_F(Physics2DFuzzSeeds, StoredObjectsOfEachPassReadBack)
{
    Rigidbody2D& body = Make<Rigidbody2D>();
    body.SetMass(3.0f);
    body.SetConstraints(kFreezeRotation);
    body.SetInterpolation(1);
    BoxCollider2D& box = Make<BoxCollider2D>();
    box.SetSize(Vector2f(2.0f, 0.5f));
    box.SetOffset(Vector2f(0.5f, 0.0f));
    CircleCollider2D& circle = Make<CircleCollider2D>();
    circle.SetRadius(0.75f);
    circle.SetIsTrigger(true);
    PolygonCollider2D& pentagon = Make<PolygonCollider2D>();
    // A concave outline with a hole: several convex pieces.
    PolygonCollider2D& concave = Make<PolygonCollider2D>();
    Polygon2D shape;
    shape.SetPathCount(2);
    Polygon2D::TPath outline, hole;
    for (const Vector2f& point : {Vector2f(-2, -2), Vector2f(2, -2), Vector2f(2, 2), Vector2f(0, 0.5f), Vector2f(-2, 2)})
        outline.push_back(point);
    for (const Vector2f& point : {Vector2f(-0.5f, -1), Vector2f(0.5f, -1), Vector2f(0, -0.5f)})
        hole.push_back(point);
    shape.SetPath(0, outline);
    shape.SetPath(1, hole);
    concave.SetPolygon(shape);
    Physics2DSettings& settings = Make<Physics2DSettings>();
    settings.GetValuesForWriting().velocityIterations = 4;
    settings.GetValuesForWriting().timeToSleep = 0.1f;
    settings.IgnoreLayerCollision(3, 4, true);
    PhysicsMaterial2D& material = Make<PhysicsMaterial2D>();
    material.SetFriction(0.2f);
    material.SetBounciness(0.9f);

    AddSeed("rigidbody", 0, 0, false, body);
    AddSeed("rigidbody_swapped", 1, 0, false, body);
    AddSeed("box_world", 0, 1, true, box);
    AddSeed("box_tolerant_swapped", 3, 1, false, box);
    AddSeed("circle_tolerant", 2, 2, true, circle);
    AddSeed("pentagon_world", 0, 3, true, pentagon);
    AddSeed("concave_world_swapped", 1, 3, true, concave);
    AddSeed("concave_tolerant", 2, 3, true, concave);
    AddSeed("settings", 0, 4, true, settings);
    AddSeed("settings_tolerant_swapped", 3, 4, false, settings);
    AddSeed("material", 0, 5, false, material);

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : m_Seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Object& object = MakeOfClass(kSeedClasses[(seed.second[0] >> 2) & 7]);
        if (pass == 0)
            EXPECT_TRUE(ReadStored(object, stored));
        else if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(object, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(object, own);
            EXPECT_TRUE(ReadStoredTolerant(object, stored, own, pass == 3));
        }
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace
