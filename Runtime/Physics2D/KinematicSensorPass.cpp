#include "Runtime/Physics2D/KinematicSensorPass.h"
#include <vector>
#include <box2d/box2d.h>
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"

namespace
{
// Pairs Box2D itself cannot make: neither body dynamic, one fixture a sensor.
bool IsEnginePair(const b2Fixture& a, const b2Fixture& b)
{
    if (a.GetBody() == b.GetBody())
        return false;
    if (a.GetBody()->GetType() == b2_dynamicBody || b.GetBody()->GetType() == b2_dynamicBody)
        return false;
    if (a.GetBody()->GetType() == b2_staticBody && b.GetBody()->GetType() == b2_staticBody)
        return false;
    return a.IsSensor() || b.IsSensor();
}

bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b)
{
    const b2Shape* shapeA = a.GetShape();
    const b2Shape* shapeB = b.GetShape();
    for (int i = 0; i < shapeA->GetChildCount(); ++i)
    {
        for (int j = 0; j < shapeB->GetChildCount(); ++j)
        {
            if (b2TestOverlap(shapeA, i, shapeB, j, a.GetBody()->GetTransform(), b.GetBody()->GetTransform()))
                return true;
        }
    }
    return false;
}

class CandidateQuery : public b2QueryCallback
{
public:
    CandidateQuery(b2Fixture& self, std::vector<b2Fixture*>& found) : m_Self(self), m_Found(found) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (IsEnginePair(m_Self, *fixture))
            m_Found.push_back(fixture);
        return true;
    }

private:
    b2Fixture& m_Self;
    std::vector<b2Fixture*>& m_Found;
};
} // namespace

void KinematicSensorPass::Run(const std::vector<b2Body*>& kinematicBodies, b2World& world, ContactFilter2D& filter,
                              CollisionListener2D& listener)
{
    if (kinematicBodies.empty() && m_Touching.empty())
        return;
    std::set<FixturePair> now;
    std::vector<b2Fixture*> found;
    for (b2Body* body : kinematicBodies)
    {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        {
            found.clear();
            CandidateQuery query(*fixture, found);
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            {
                b2AABB box;
                fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
                world.QueryAABB(&query, box);
            }
            for (b2Fixture* other : found)
            {
                if (!other->GetBody()->IsEnabled())
                    continue;
                // Each unordered pair once: kinematic pairs are met from both sides.
                const FixturePair key = fixture < other ? FixturePair(fixture, other) : FixturePair(other, fixture);
                if (now.count(key) != 0)
                    continue;
                if (FixturesOverlap(*key.first, *key.second) && filter.ShouldCollide(key.first, key.second))
                    now.insert(key);
            }
        }
    }
    for (const FixturePair& pair : m_Touching)
    {
        if (now.count(pair) == 0)
            listener.EndFixturePair(*pair.first, *pair.second);
    }
    for (const FixturePair& pair : now)
    {
        if (m_Touching.count(pair) == 0)
            listener.BeginFixturePair(*pair.first, *pair.second, true);
    }
    m_Touching.swap(now);
}

void KinematicSensorPass::FixtureDestroyed(b2Fixture& fixture, CollisionListener2D& listener)
{
    for (auto it = m_Touching.begin(); it != m_Touching.end();)
    {
        if (it->first == &fixture || it->second == &fixture)
        {
            const FixturePair pair = *it;
            it = m_Touching.erase(it);
            listener.EndFixturePair(*pair.first, *pair.second);
        }
        else
            ++it;
    }
}
