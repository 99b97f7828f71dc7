// Mass, inertia and centre of a body's colliders, and the inertia the level data gives a body.
#include <gtest/gtest.h>
#include <numbers>
#include "Game/Gameplay/InertiaCalculator.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace
{
using Game::InertiaCalculator;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
constexpr float kPi = std::numbers::pi_v<float>;

class InertiaTest : public leveltest::LevelTest
{
protected:
    Ref<OrvexEngine::Rigidbody2D> Body(const char* name, Vector3 position)
    {
        object = New(name);
        object->get_transform()->set_position(position);
        return object->AddComponent<OrvexEngine::Rigidbody2D>();
    }

    Ref<OrvexEngine::GameObject> object;
};

TEST_F(InertiaTest, UnitCircleAndTwoByTwoBoxAtTheReferencePoint)
{
    Body("Body", Vector3(3.0f, -2.0f, 0.0f));
    Ref<OrvexEngine::CircleCollider2D> circle = object->AddComponent<OrvexEngine::CircleCollider2D>();
    circle->set_radius(1.0f);
    Ref<OrvexEngine::BoxCollider2D> box = object->AddComponent<OrvexEngine::BoxCollider2D>();
    box->set_size(Vector2(2.0f, 2.0f));

    const Game::MassData c = InertiaCalculator::CircleMassInertiaCenter(circle, 1.0f, Vector2(3.0f, -2.0f));
    EXPECT_NEAR(kPi, c.mass, 1e-5f);
    EXPECT_NEAR(kPi / 2.0f, c.inertia, 1e-5f);
    EXPECT_NEAR(0.0f, c.center.x, 1e-5f);
    const Game::MassData b = InertiaCalculator::BoxMassInertiaCenter(box, 1.0f, Vector2(3.0f, -2.0f));
    EXPECT_NEAR(4.0f, b.mass, 1e-5f);
    EXPECT_NEAR(8.0f / 3.0f, b.inertia, 1e-5f);
    EXPECT_NEAR(0.0f, b.center.y, 1e-5f);
}

TEST_F(InertiaTest, OffsetAndScaleMoveTheCircleAndItsInertiaIsAboutTheReference)
{
    Body("Body", Vector3(0.0f, 0.0f, 0.0f));
    object->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 1.0f));
    Ref<OrvexEngine::CircleCollider2D> circle = object->AddComponent<OrvexEngine::CircleCollider2D>();
    circle->set_radius(0.5f);
    circle->set_offset(Vector2(1.0f, 0.0f));
    const Game::MassData c = InertiaCalculator::CircleMassInertiaCenter(circle, 2.0f, Vector2(0.0f, 0.0f));
    // Radius 1 in the world, centre at (2, 0).
    EXPECT_NEAR(2.0f * kPi, c.mass, 1e-4f);
    EXPECT_NEAR(2.0f * kPi * (4.0f + 0.5f), c.inertia, 1e-4f);
    EXPECT_NEAR(2.0f, c.center.x, 1e-5f);
}

TEST_F(InertiaTest, PolygonOffTheOriginKeepsItsInertiaAboutTheOrigin)
{
    // A unit square with its corner at the origin: centre (0.5, 0.5), inertia about the origin 2/3.
    const Vector2 square[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const Game::MassData data = InertiaCalculator::PolygonMassInertiaCenter(square, 4, 3.0f);
    EXPECT_NEAR(3.0f, data.mass, 1e-5f);
    EXPECT_NEAR(3.0f * 2.0f / 3.0f, data.inertia, 1e-5f);
    EXPECT_NEAR(0.5f, data.center.x, 1e-5f);
    EXPECT_NEAR(0.5f, data.center.y, 1e-5f);
}

TEST_F(InertiaTest, ComputeInertiaIsAboutTheCentreOfMassScaledToTheBodysMass)
{
    Ref<OrvexEngine::Rigidbody2D> body = Body("Body", Vector3(1.0f, 1.0f, 0.0f));
    body->set_mass(8.0f);
    object->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(2.0f, 2.0f));
    // A child box beside it counts; a child with its own body does not.
    Ref<OrvexEngine::GameObject> side = New("Side");
    leveltest::Parent(side, object);
    side->get_transform()->set_localPosition(Vector3(2.0f, 0.0f, 0.0f));
    side->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(2.0f, 2.0f));
    Ref<OrvexEngine::GameObject> rider = New("Rider");
    leveltest::Parent(rider, object);
    rider->AddComponent<OrvexEngine::Rigidbody2D>();
    rider->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(5.0f);

    // Two unit-density 2 x 2 boxes side by side: a 4 x 2 slab of mass 8, inertia 8 (16 + 4) / 12.
    EXPECT_NEAR(8.0f * 20.0f / 12.0f, InertiaCalculator::ComputeInertia(body), 1e-3f);
}

TEST_F(InertiaTest, NoCountedAreaLeavesTheBodysInertia)
{
    Ref<OrvexEngine::Rigidbody2D> body = Body("Body", Vector3(0.0f, 0.0f, 0.0f));
    // The only collider rides on a body of its own.
    Ref<OrvexEngine::GameObject> rider = New("Rider");
    leveltest::Parent(rider, object);
    rider->AddComponent<OrvexEngine::Rigidbody2D>();
    rider->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(1.0f, 1.0f));
    body->set_inertia(0.75f);
    EXPECT_NEAR(0.75f, InertiaCalculator::ComputeInertia(body), 1e-5f);
}

TEST_F(InertiaTest, EnablingSetsInertiaTimesMultiplier)
{
    Ref<OrvexEngine::Rigidbody2D> body = Body("Body", Vector3(0.0f, 0.0f, 0.0f));
    object->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(1.0f);
    object->SetActive(false);
    Ref<InertiaCalculator> calculator = object->AddComponent<InertiaCalculator>();
    calculator->inertia = 2.5f;
    calculator->multiplier = 3.0f;
    object->SetActive(true);
    EXPECT_NEAR(7.5f, body->get_inertia(), 1e-4f);
}
} // namespace
