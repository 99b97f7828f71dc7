// Physic materials: their stored form, the kit material each collider's shape gets, the
// manager's default material, and what the values do to a falling ball over Bullet.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>
#include "PhysicsFixture.h"
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Tools/PhysicsDataWriter/PhysicsDataWriter.h"

namespace PhysicMaterialTestsFile
{
using namespace physicstest;

namespace
{
template <class Base> class MaterialFixture : public Base
{
protected:
    PhysicMaterial& MakeMaterial(float dynamicFriction, float staticFriction, float bounciness, int frictionCombine,
                                 int bounceCombine)
    {
        PhysicMaterial& material = *static_cast<PhysicMaterial*>(
            Object::Produce(ClassID(PhysicMaterial), 0, kMemBaseObject, ObjectCreationMode::Default));
        material.SetDynamicFriction(dynamicFriction);
        material.SetStaticFriction(staticFriction);
        material.SetBounciness(bounciness);
        material.SetFrictionCombine(frictionCombine);
        material.SetBounceCombine(bounceCombine);
        material.AfterLoad(AfterLoadMode::Default);
        m_Materials.push_back(&material);
        return material;
    }
    void DestroyMaterial(PhysicMaterial& material)
    {
        m_Materials.erase(std::remove(m_Materials.begin(), m_Materials.end(), &material), m_Materials.end());
        DestroySingleObject(&material);
    }
    void TearDown() override
    {
        for (PhysicMaterial* material : m_Materials)
            DestroySingleObject(material);
        m_Materials.clear();
        Base::TearDown();
    }
    static PhysicMaterialReference Reference(const Object& object)
    {
        PhysicMaterialReference reference;
        reference.instanceID = object.GetInstanceID();
        return reference;
    }
    static Physics3D::Material* ShapeMaterial(Orvex::GameObject& gameObject)
    {
        const auto* collider = static_cast<Collider*>(gameObject.GetComponentByClassID(ClassID(Collider)));
        return collider != nullptr && collider->GetShape() != nullptr ? collider->GetShape()->GetMaterial() : nullptr;
    }

private:
    std::vector<PhysicMaterial*> m_Materials;
};

class PhysicMaterialTest : public MaterialFixture<RecordingPhysicsTest>
{
};

class PhysicMaterialBounceTest : public MaterialFixture<BulletPhysicsTest>
{
};

void ExpectKitValues(const Physics3D::Material& kit, float dynamicFriction, float staticFriction, float restitution,
                     int frictionCombine, int bounceCombine)
{
    EXPECT_FLOAT_EQ(dynamicFriction, kit.GetDynamicFriction());
    EXPECT_FLOAT_EQ(staticFriction, kit.GetStaticFriction());
    EXPECT_FLOAT_EQ(restitution, kit.GetRestitution());
    EXPECT_EQ(frictionCombine, int(kit.GetFrictionCombineMode()));
    EXPECT_EQ(bounceCombine, int(kit.GetRestitutionCombineMode()));
}

void WriteFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

void WriteInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}
} // namespace

TEST_F(PhysicMaterialTest, TheStoredFormReadsBackInBothByteOrders)
{
    PhysicMaterial& written = MakeMaterial(0.25f, 0.5f, 0.75f, PhysicMaterial::kCombineMinimum,
                                           PhysicMaterial::kCombineMaximum);
    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        std::vector<uint8_t> bytes = WriteStoredPhysicsObject(written);
        ASSERT_FALSE(bytes.empty());
        // The unnamed material's stored form is all 32-bit words: turning each round gives
        // the other byte order.
        ASSERT_EQ(0u, bytes.size() % 4);
        if (swapped)
            for (size_t i = 0; i < bytes.size(); i += 4)
                std::reverse(bytes.begin() + long(i), bytes.begin() + long(i) + 4);
        PhysicMaterial& read = MakeMaterial(0.6f, 0.6f, 0.0f, 0, 0);
        if (swapped)
        {
            SwappedStreamReadTransfer reader(bytes.data(), bytes.size(), kSwapEndianess, kMemBaseObject);
            read.VirtualRedirectTransfer(reader);
            EXPECT_EQ(bytes.size(), reader.GetPosition());
        }
        else
        {
            StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemBaseObject);
            read.VirtualRedirectTransfer(reader);
            EXPECT_EQ(bytes.size(), reader.GetPosition());
        }
        read.CheckConsistency();
        EXPECT_FLOAT_EQ(0.25f, read.GetDynamicFriction());
        EXPECT_FLOAT_EQ(0.5f, read.GetStaticFriction());
        EXPECT_FLOAT_EQ(0.75f, read.GetBounciness());
        EXPECT_EQ(PhysicMaterial::kCombineMinimum, read.GetFrictionCombine());
        EXPECT_EQ(PhysicMaterial::kCombineMaximum, read.GetBounceCombine());
    }
}

TEST_F(PhysicMaterialTest, StoredValuesTheKitCannotTakeAreClampedOnLoad)
{
    struct Case
    {
        float dynamicFriction, staticFriction, bounciness;
        int32_t frictionCombine, bounceCombine;
        float expectedDynamic, expectedStatic, expectedBounciness;
        int expectedFrictionCombine, expectedBounceCombine;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{-1.0f, 2e6f, 2.0f, 7, -2, 0.0f, 1e5f, 1.0f, 0, 0},
                          {nan, 0.3f, nan, 3, 2, 0.0f, 0.3f, 0.0f, 3, 2}};
    PhysicMaterial& written = MakeMaterial(0.25f, 0.5f, 0.75f, 0, 0);
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = WriteStoredPhysicsObject(written);
        ASSERT_GE(bytes.size(), 20u);
        // The five values close the stored form.
        const size_t values = bytes.size() - 20;
        WriteFloat(bytes, values, c.dynamicFriction);
        WriteFloat(bytes, values + 4, c.staticFriction);
        WriteFloat(bytes, values + 8, c.bounciness);
        WriteInt(bytes, values + 12, c.frictionCombine);
        WriteInt(bytes, values + 16, c.bounceCombine);
        PhysicMaterial& read = MakeMaterial(0.6f, 0.6f, 0.0f, 0, 0);
        StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemBaseObject);
        read.VirtualRedirectTransfer(reader);
        read.CheckConsistency();
        read.AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_FLOAT_EQ(c.expectedDynamic, read.GetDynamicFriction());
        EXPECT_FLOAT_EQ(c.expectedStatic, read.GetStaticFriction());
        EXPECT_FLOAT_EQ(c.expectedBounciness, read.GetBounciness());
        EXPECT_EQ(c.expectedFrictionCombine, read.GetFrictionCombine());
        EXPECT_EQ(c.expectedBounceCombine, read.GetBounceCombine());
        ASSERT_NE(nullptr, read.GetKitMaterial());
        ExpectKitValues(*read.GetKitMaterial(), c.expectedDynamic, c.expectedStatic, c.expectedBounciness,
                        c.expectedFrictionCombine, c.expectedBounceCombine);
    }
}

TEST_F(PhysicMaterialTest, AColliderShapeUsesItsMaterialsKitMaterialElseTheKitsFirst)
{
    PhysicMaterial& material = MakeMaterial(0.1f, 0.2f, 0.3f, PhysicMaterial::kCombineMultiply,
                                            PhysicMaterial::kCombineMinimum);
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 2, 0), true);
    BoxCollider& collider = *static_cast<BoxCollider*>(box.GetComponentByExactClassID(ClassID(BoxCollider)));
    EXPECT_EQ(GetDefaultKitMaterial(), ShapeMaterial(box));

    collider.SetMaterial(Reference(material));
    ASSERT_NE(nullptr, material.GetKitMaterial());
    EXPECT_EQ(material.GetKitMaterial(), ShapeMaterial(box));
    ExpectKitValues(*ShapeMaterial(box), 0.1f, 0.2f, 0.3f, PhysicMaterial::kCombineMultiply,
                    PhysicMaterial::kCombineMinimum);
    // A changed value reaches the shape at once.
    material.SetBounciness(0.9f);
    EXPECT_FLOAT_EQ(0.9f, ShapeMaterial(box)->GetRestitution());

    // A new shape (the collider enabled again) takes the stored reference.
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    EXPECT_EQ(material.GetKitMaterial(), ShapeMaterial(box));

    // A reference to something that is no physic material, and no reference, fall back.
    collider.SetMaterial(Reference(*ground.GetComponentByClassID(ClassID(Collider))));
    EXPECT_EQ(GetDefaultKitMaterial(), ShapeMaterial(box));
    collider.SetMaterial(PhysicMaterialReference());
    EXPECT_EQ(GetDefaultKitMaterial(), ShapeMaterial(box));
    EXPECT_EQ(GetDefaultKitMaterial(), ShapeMaterial(ground));
}

TEST_F(PhysicMaterialTest, TheDefaultMaterialWritesItsValuesIntoTheKitsFirstMaterial)
{
    PhysicMaterial& material = MakeMaterial(0.15f, 0.35f, 0.45f, PhysicMaterial::kCombineMaximum,
                                            PhysicMaterial::kCombineMultiply);
    physics->SetDefaultMaterial(Reference(material));
    ASSERT_NE(nullptr, GetDefaultKitMaterial());
    ExpectKitValues(*GetDefaultKitMaterial(), 0.15f, 0.35f, 0.45f, PhysicMaterial::kCombineMaximum,
                    PhysicMaterial::kCombineMultiply);
    physics->AfterLoad(AfterLoadMode::Default);
    EXPECT_FLOAT_EQ(0.45f, GetDefaultKitMaterial()->GetRestitution());

    physics->SetDefaultMaterial(PhysicMaterialReference());
    ExpectKitValues(*GetDefaultKitMaterial(), 0.6f, 0.6f, 0.0f, 0, 0);
}

TEST_F(PhysicMaterialTest, AnEmptySceneRecreatedGivesEachMaterialANewKitMaterialAndShutdownNone)
{
    PhysicMaterial& material = MakeMaterial(0.1f, 0.2f, 0.3f, PhysicMaterial::kCombineMinimum, 0);
    const uint32_t before = GetPhysicsSDK()->GetNbMaterials();
    PhysicsManager::RecreateSceneIfEmpty();
    ASSERT_NE(nullptr, material.GetKitMaterial());
    EXPECT_EQ(before, GetPhysicsSDK()->GetNbMaterials());
    ExpectKitValues(*material.GetKitMaterial(), 0.1f, 0.2f, 0.3f, PhysicMaterial::kCombineMinimum, 0);

    PhysicsManager::CleanupClass();
    EXPECT_EQ(nullptr, material.GetKitMaterial());
}

TEST_F(PhysicMaterialBounceTest, ABouncyMaterialMakesAFallingBallRiseAgain)
{
    struct Case
    {
        bool bouncy;
        bool rises;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.bouncy);
        Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
        ground.GetTransformPtr()->SetLocalScale(Vector3f(10, 1, 10));
        Orvex::GameObject& ball = MakeGameObject("Ball");
        ball.GetTransformPtr()->SetPosition(Vector3f(0, 3, 0));
        AddRigidbody(ball);
        SphereCollider& sphere = AddSphereCollider(ball);
        if (c.bouncy)
            sphere.SetMaterial(Reference(MakeMaterial(0.6f, 0.6f, 1.0f, 0, PhysicMaterial::kCombineMaximum)));
        // The ball meets the ground's top (0.5) with its radius at y 1; it lands in 0.64 s.
        bool landed = false, rose = false;
        for (int frame = 0; frame < 100; ++frame)
        {
            RunFrames(1);
            const float y = ball.GetTransformPtr()->GetPosition().y;
            landed = landed || y < 1.1f;
            rose = rose || (landed && y > 1.6f);
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(c.rises, rose);
        DestroyObjectImmediate(&ball);
        DestroyObjectImmediate(&ground);
    }
}

TEST_F(PhysicMaterialBounceTest, AMaterialDestroyedWhileAShapeUsesItLeavesTheShapeStepping)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    ground.GetTransformPtr()->SetLocalScale(Vector3f(10, 1, 10));
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 2, 0), true);
    BoxCollider& collider = *static_cast<BoxCollider*>(box.GetComponentByExactClassID(ClassID(BoxCollider)));
    PhysicMaterial& material = MakeMaterial(0.2f, 0.2f, 0.5f, 0, 0);
    collider.SetMaterial(Reference(material));
    DestroyMaterial(material);
    RunFrames(60);
    ASSERT_NE(nullptr, ShapeMaterial(box));
    EXPECT_FLOAT_EQ(0.5f, ShapeMaterial(box)->GetRestitution());
    EXPECT_NEAR(1.0f, box.GetTransformPtr()->GetPosition().y, 0.05f);
    // The next shape the collider makes falls back to the kit's first material.
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    EXPECT_EQ(GetDefaultKitMaterial(), ShapeMaterial(box));
}
} // namespace PhysicMaterialTestsFile
