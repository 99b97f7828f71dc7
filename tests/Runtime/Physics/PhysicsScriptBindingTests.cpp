// The 3D physics members of the scripting API over their internal calls, on Bullet.
#include <gtest/gtest.h>
#include "PhysicsFixture.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "ScriptAPI/Physics.h"

namespace PhysicsScriptBindingTestsFile
{
using namespace physicstest;

namespace
{
class PhysicsScriptBindingTest : public BulletPhysicsTest
{
protected:
    static OrvexEngine::Vector3 V(float x, float y, float z)
    {
        OrvexEngine::Vector3 v;
        v.x = x;
        v.y = y;
        v.z = z;
        return v;
    }
    static BoxCollider& BoxOf(Orvex::GameObject& gameObject)
    {
        return *static_cast<BoxCollider*>(gameObject.GetComponentByExactClassID(ClassID(BoxCollider)));
    }
    static Ref<OrvexEngine::BoxCollider> WrapperOf(BoxCollider& box)
    {
        return Ref<OrvexEngine::BoxCollider>(dynamic_cast<OrvexEngine::BoxCollider*>(GetManagedWrapperOfObject(&box)));
    }
};
} // namespace

TEST_F(PhysicsScriptBindingTest, ARaycastFromAboveGivesTheDistanceAndTheCollidersScriptObject)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    RunFrames(1);
    OrvexEngine::RaycastHit hit;
    ASSERT_TRUE(OrvexEngine::Physics::Raycast(V(0, 5, 0), V(0, -2, 0), hit, 100.0f, -5));
    EXPECT_NEAR(4.5f, hit.m_Distance, 1e-3f);
    EXPECT_EQ(-1, hit.get_triangleIndex());
    ASSERT_FALSE(hit.get_collider().Get() == nullptr);
    EXPECT_EQ(&BoxOf(ground), hit.get_collider()->GetCachedPtr());

    const ScriptArray<OrvexEngine::RaycastHit> all = OrvexEngine::Physics::RaycastAll(V(0, 5, 0), V(0, -1, 0), 100.0f, -5);
    ASSERT_EQ(1, all.Length());
    EXPECT_NEAR(4.5f, all[0].m_Distance, 1e-3f);
    ASSERT_NE(nullptr, all[0].m_Collider.Get());
    EXPECT_EQ(&BoxOf(ground), all[0].m_Collider->GetCachedPtr());
}

TEST_F(PhysicsScriptBindingTest, AZeroDirectionGivesFalseANullColliderAndAnEmptyArray)
{
    MakeBox("Ground", Vector3f(0, 0, 0), false);
    RunFrames(1);
    OrvexEngine::RaycastHit hit;
    EXPECT_FALSE(OrvexEngine::Physics::Raycast(V(0, 5, 0), V(0, 1e-6f, 0), hit, 100.0f, -5));
    EXPECT_TRUE(hit.get_collider().Get() == nullptr);
    const ScriptArray<OrvexEngine::RaycastHit> all = OrvexEngine::Physics::RaycastAll(V(0, 5, 0), V(0, 0, 0), 100.0f, -5);
    ASSERT_FALSE(all.IsNull());
    EXPECT_EQ(0, all.Length());
}

TEST_F(PhysicsScriptBindingTest, ColliderMembersReachTheNativeCollider)
{
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), false);
    Ref<OrvexEngine::BoxCollider> wrapper = WrapperOf(BoxOf(box));
    ASSERT_FALSE(wrapper.Get() == nullptr);
    wrapper->set_center(V(1, 2, 3));
    EXPECT_EQ(Vector3f(1, 2, 3), BoxOf(box).GetCenter());
    EXPECT_FLOAT_EQ(2.0f, wrapper->get_center().y);
    wrapper->set_size(V(2, 2, 2));
    EXPECT_EQ(Vector3f(2, 2, 2), BoxOf(box).GetSize());
    wrapper->set_isTrigger(true);
    EXPECT_TRUE(BoxOf(box).GetIsTrigger());
    EXPECT_TRUE(wrapper->get_enabled());
    wrapper->set_enabled(false);
    EXPECT_FALSE(BoxOf(box).GetEnabled());
}

TEST_F(PhysicsScriptBindingTest, ADestroyedColliderRaisesAndChangesNothing)
{
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), false);
    Ref<OrvexEngine::BoxCollider> wrapper = WrapperOf(BoxOf(box));
    ASSERT_FALSE(wrapper.Get() == nullptr);
    DestroyObjectImmediate(&BoxOf(box));
    EXPECT_ANY_THROW(wrapper->set_enabled(false));
    EXPECT_ANY_THROW(wrapper->get_center());
}
} // namespace PhysicsScriptBindingTestsFile
