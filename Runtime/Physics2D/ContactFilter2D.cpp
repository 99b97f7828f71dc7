#include "Runtime/Physics2D/ContactFilter2D.h"
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const bool dynamicA = fixtureA->GetBody()->GetType() == b2_dynamicBody;
    const bool dynamicB = fixtureB->GetBody()->GetType() == b2_dynamicBody;
    if (!dynamicA && !dynamicB && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Collider2D* colliderA = Collider2D::FromFixture(*fixtureA);
    Collider2D* colliderB = Collider2D::FromFixture(*fixtureB);
    if (colliderA == nullptr || colliderB == nullptr || !colliderA->GetEnabled() || !colliderB->GetEnabled())
        return false;
    const Orvex::GameObject* goA = colliderA->GetGameObjectPtr();
    const Orvex::GameObject* goB = colliderB->GetGameObjectPtr();
    if (goA == nullptr || goB == nullptr)
        return false;
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    if (settings != nullptr && !settings->LayersCollide(goA->GetLayer(), goB->GetLayer()))
        return false;
    Physics2DManager* manager = GetPhysics2DManagerPtr();
    return manager == nullptr || !manager->IsPairIgnored(colliderA, colliderB);
}
