#pragma once
// Decides which pairs of 2D fixtures may touch: bodies, enabled colliders, the layer
// collision matrix and the ignored pairs. Replaces Box2D's category and mask test.
#include <box2d/b2_world_callbacks.h>

class ContactFilter2D : public b2ContactFilter
{
public:
    ~ContactFilter2D() override = default;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
