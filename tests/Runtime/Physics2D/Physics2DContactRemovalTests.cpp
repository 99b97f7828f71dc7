#include <algorithm>
#include <string>
#include <vector>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DContactRemovalTestsFile
{
using namespace physics2dtest;

// Taking a touching body, its rigid body or one collider away finds their pairs in one walk
// of the pair table for each collider that leaves, ends them without an exit and leaves
// every other pair going.
TEST_F(Physics2DTest, RemovingABodyOrColliderEndsItsPairsInOneWalkWithoutExits)
{
    enum class Removed
    {
        BodyObject,
        RigidbodyOnly,
        ChildCollider,
        BallObject,
        BallCollider,
    };
    struct Case
    {
        const char* name;
        Removed removed;
        size_t walks;
        size_t pairsLeft;
    };
    const Case cases[] = {
        // The body and the child object below it, with a collider each.
        {"body object", Removed::BodyObject, 2, 6},
        // The colliders move onto the ground body, where a static platform never meets them.
        {"rigid body only", Removed::RigidbodyOnly, 1, 6},
        {"child collider", Removed::ChildCollider, 1, 7},
        {"ball object", Removed::BallObject, 1, 7},
        {"ball collider", Removed::BallCollider, 1, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orvex::GameObject& platform = MakeObject("Platform", Vector3f(0.0f, 0.0f, 0.0f), true);
        Add<BoxCollider2D>(platform).SetSize(Vector2f(60.0f, 1.0f));
        for (int i = 0; i < 6; ++i)
        {
            Orvex::GameObject& ball = MakeObject("Ball", Vector3f(-25.0f + 3.0f * float(i), 1.0f, 0.0f), true);
            Add<CircleCollider2D>(ball);
            Add<Rigidbody2D>(ball);
        }
        Orvex::GameObject& body = MakeObject("Body", Vector3f(20.0f, 1.0f, 0.0f), true);
        Add<BoxCollider2D>(body);
        Rigidbody2D& rigidbody = Add<Rigidbody2D>(body);
        Orvex::GameObject& child = MakeObject("Child", Vector3f(21.5f, 1.0f, 0.0f), true);
        child.GetTransformPtr()->SetParent(body.GetTransformPtr());
        CircleCollider2D& childCircle = Add<CircleCollider2D>(child);
        Step(30);
        const CollisionListener2D& listener = GetPhysics2DWorld()->GetListener();
        ASSERT_EQ(8u, listener.GetPairCount());
        ASSERT_EQ(body.GetTransformPtr(), child.GetTransformPtr()->GetParent());

        // A ball that touches nothing but the platform.
        Orvex::GameObject* ball = nullptr;
        for (Orvex::GameObject* go : m_Objects)
            if (go->GetName() == std::string("Ball") && ball == nullptr)
                ball = go;
        ASSERT_NE(nullptr, ball);

        const size_t walksBefore = listener.GetPairTableWalkCount();
        switch (c.removed)
        {
        case Removed::BodyObject:
            m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                           [&](Orvex::GameObject* go) { return go == &body || go == &child; }),
                            m_Objects.end());
            DestroyObjectImmediate(&body);
            break;
        case Removed::RigidbodyOnly:
            DestroyObjectImmediate(&rigidbody);
            break;
        case Removed::ChildCollider:
            DestroyObjectImmediate(&childCircle);
            break;
        case Removed::BallObject:
            m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), ball));
            DestroyObjectImmediate(ball);
            break;
        case Removed::BallCollider:
            DestroyObjectImmediate(ball->GetComponentByExactClassID(ClassID(CircleCollider2D)));
            break;
        }
        EXPECT_EQ(walksBefore + c.walks, listener.GetPairTableWalkCount());
        EXPECT_EQ(c.pairsLeft, listener.GetPairCount());

        Received().clear();
        Step(2);
        EXPECT_EQ(c.pairsLeft, listener.GetPairCount());
        size_t platformStays = 0;
        for (const std::string& line : MessageLines())
        {
            EXPECT_EQ(std::string::npos, line.find("Exit")) << line;
            EXPECT_EQ(std::string::npos, line.find("Enter")) << line;
            if (line.rfind("Platform OnCollisionStay2D", 0) == 0)
                ++platformStays;
        }
        // The platform hears of every remaining pair in each of the two steps.
        EXPECT_EQ(2 * c.pairsLeft, platformStays);
        TearDown();
        SetUp();
    }
}
} // namespace Physics2DContactRemovalTestsFile
