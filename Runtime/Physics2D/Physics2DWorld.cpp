#include "Runtime/Physics2D/Physics2DWorld.h"
#include <box2d/box2d.h>
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DTuning.h"

namespace
{
Physics2DWorld* gWorld = nullptr;
}

Physics2DWorld* GetPhysics2DWorld()
{
    return gWorld;
}

void SetPhysics2DWorld(Physics2DWorld* world)
{
    gWorld = world;
}

void Physics2DReceiversChanged()
{
    if (gWorld != nullptr)
        gWorld->GetListener().ReceiversChanged();
}

Physics2DWorld::Physics2DWorld() : m_Manager(nullptr), m_World(nullptr), m_GroundBody(nullptr)
{
}

Physics2DWorld::~Physics2DWorld()
{
    DestroyWorld();
}

void Physics2DWorld::CreateWorld(const Vector2f& gravity)
{
    m_World = new b2World(b2Vec2(gravity.x, gravity.y));
    m_World->SetContactFilter(&m_Filter);
    m_World->SetContactListener(&m_Listener);
    b2BodyDef ground;
    ground.type = b2_staticBody;
    ground.allowSleep = true;
    ground.awake = true;
    ground.enabled = true;
    ground.userData.pointer = 0;
    m_GroundBody = m_World->CreateBody(&ground);
    m_World->SetAllowSleeping(!GetPhysics2DTuning().engineSleepPass);
}

void Physics2DWorld::DestroyWorld()
{
    if (m_World == nullptr)
        return;
    m_SensorPass.Clear();
    if (m_GroundBody != nullptr)
        m_World->DestroyBody(m_GroundBody);
    m_GroundBody = nullptr;
    delete m_World;
    m_World = nullptr;
}

void Physics2DWorld::ResetIfEmpty()
{
    if (m_World == nullptr)
        return;
    if (m_World->GetBodyCount() > 1 || m_World->GetJointCount() != 0)
        return;
    if (m_GroundBody == nullptr || m_GroundBody->GetFixtureList() != nullptr || m_GroundBody->GetJointList() != nullptr)
        return;
    DestroyWorld();
    CreateWorld(GetPhysics2DSettingsValues().gravity);
}

void Physics2DWorld::ApplyTuning()
{
    if (m_World == nullptr)
        return;
    const Physics2DTuning& tuning = GetPhysics2DTuning();
    for (b2Body* body = m_World->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
            fixture->SetRestitutionThreshold(tuning.velocityThreshold);
    }
    for (b2Contact* contact = m_World->GetContactList(); contact != nullptr; contact = contact->GetNext())
        contact->SetRestitutionThreshold(tuning.velocityThreshold);
    const bool boxSleeps = !tuning.engineSleepPass;
    if (m_World->GetAllowSleeping() != boxSleeps && !m_World->IsLocked())
        m_World->SetAllowSleeping(boxSleeps);
}

b2Fixture* Physics2DWorld::CreateFixture(b2Body& body, const b2FixtureDef& definition)
{
    if (m_World == nullptr || m_World->IsLocked())
        return nullptr;
    b2FixtureDef copy = definition;
    copy.restitutionThreshold = GetPhysics2DTuning().velocityThreshold;
    return body.CreateFixture(&copy);
}

void Physics2DWorld::DestroyFixture(b2Fixture& fixture)
{
    if (m_World == nullptr || m_World->IsLocked())
        return;
    m_SensorPass.FixtureDestroyed(fixture, m_Listener);
    fixture.GetBody()->DestroyFixture(&fixture);
}
