// Rays against colliders over Bullet: nearest hits, every hit, layer masks, triggers and the
// hit buffer's size.
#include <gtest/gtest.h>
#include <string>
#include "PhysicsFixture.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/RaycastHit.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace PhysicsQueryTestsFile
{
using namespace physicstest;

namespace
{
class PhysicsQueryTest : public BulletPhysicsTest
{
protected:
    BoxCollider& BoxOf(Orvex::GameObject& gameObject)
    {
        return *static_cast<BoxCollider*>(gameObject.GetComponentByExactClassID(ClassID(BoxCollider)));
    }
    // Lets the scene take in the new colliders.
    void Settle() { RunFrames(1); }
};
} // namespace

TEST_F(PhysicsQueryTest, TheNearestHitGivesPointNormalDistanceAndCollider)
{
    Orvex::GameObject& near = MakeBox("Near", Vector3f(0, 0, 0), false);
    MakeBox("Far", Vector3f(0, -3, 0), false);
    Settle();
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, hit, 0xFFFFFFFFu));
    EXPECT_NEAR(4.5f, hit.m_Distance, 1e-3f);
    EXPECT_NEAR(0.5f, hit.m_Point.y, 1e-3f);
    EXPECT_NEAR(1.0f, hit.m_Normal.y, 1e-3f);
    EXPECT_EQ(-1, hit.m_FaceID);
    EXPECT_EQ(&BoxOf(near), hit.m_Collider);

    // Too short, and from inside a box: no hit.
    EXPECT_FALSE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 4.0f, hit, 0xFFFFFFFFu));
    EXPECT_FALSE(physics->Raycast(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.2f, hit, 0xFFFFFFFFu));
}

TEST_F(PhysicsQueryTest, EveryHitAlongTheRayIsReported)
{
    for (int i = 0; i < 5; ++i)
        MakeBox("Step", Vector3f(0, float(-3 * i), 0), false);
    Settle();
    const std::vector<RaycastHit>& hits = physics->RaycastAll(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, 0xFFFFFFFFu);
    EXPECT_EQ(5u, hits.size());
}

TEST_F(PhysicsQueryTest, MoreHitsThanTheBufferHoldsAreAllReported)
{
    for (int i = 0; i < 150; ++i)
        MakeBox("Row", Vector3f(float(3 * i), 0, 0), false);
    Settle();
    const std::vector<RaycastHit>& hits = physics->RaycastAll(Vector3f(-5, 0, 0), Vector3f(1, 0, 0), 1000.0f, 0xFFFFFFFFu);
    EXPECT_EQ(150u, hits.size());
}

TEST_F(PhysicsQueryTest, TheLayerMaskPicksColliders)
{
    Orvex::GameObject& high = MakeBox("High", Vector3f(0, 0, 0), false);
    high.SetLayer(31);
    Settle();
    RaycastHit hit;
    EXPECT_FALSE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, hit, 0x7FFFFFFFu));
    EXPECT_TRUE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, hit, 0x80000000u));
}

TEST_F(PhysicsQueryTest, TriggersAreHitOnlyWhenTheSettingsSaySo)
{
    MakeBox("Trigger", Vector3f(0, 0, 0), false, true);
    Settle();
    RaycastHit hit;
    EXPECT_TRUE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, hit, 0xFFFFFFFFu));
    physics->SetRaycastsHitTriggers(false);
    EXPECT_FALSE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, hit, 0xFFFFFFFFu));
    EXPECT_TRUE(physics->RaycastAll(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 100.0f, 0xFFFFFFFFu).empty());
}
} // namespace PhysicsQueryTestsFile
