#pragma once
// Box2D never pairs two bodies of which none is dynamic. The engine lets a sensor on a
// kinematic body, or a static sensor under a kinematic collider, detect the other: this
// pass finds those pairs by overlap just before each b2World::Step, asks the contact
// filter and feeds begins and ends to the contact listener.
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

class b2Body;
class b2World;
class b2Fixture;
class CollisionListener2D;
class ContactFilter2D;

class KinematicSensorPass
{
public:
    // kinematicBodies: the world's enabled kinematic bodies, gathered by the caller's own
    // walk over the bodies before the step.
    void Run(const std::vector<b2Body*>& kinematicBodies, b2World& world, ContactFilter2D& filter,
             CollisionListener2D& listener);
    // Ends the pairs of a fixture about to be destroyed.
    void FixtureDestroyed(b2Fixture& fixture, CollisionListener2D& listener);
    void Clear() { m_Touching.clear(); }
    size_t GetPairCount() const { return m_Touching.size(); }

private:
    typedef std::pair<b2Fixture*, b2Fixture*> FixturePair;
    std::set<FixturePair> m_Touching;
};
