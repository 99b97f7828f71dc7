#pragma once
// The one 2D world object of the run: the Box2D world, the static ground body of colliders
// without a rigid body, the contact listener and the contact filter.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/KinematicSensorPass.h"

class b2World;
class b2Body;
class b2Fixture;
class Physics2DManager;

class Physics2DWorld
{
public:
    Physics2DWorld();
    ~Physics2DWorld();
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    Physics2DManager* GetManager() const { return m_Manager; }
    void SetManager(Physics2DManager* manager) { m_Manager = manager; }
    b2World* GetWorld() const { return m_World; }
    b2Body* GetGroundBody() const { return m_GroundBody; }
    CollisionListener2D& GetListener() { return m_Listener; }
    ContactFilter2D& GetFilter() { return m_Filter; }
    KinematicSensorPass& GetSensorPass() { return m_SensorPass; }

    void CreateWorld(const Vector2f& gravity);
    void DestroyWorld();
    // A fresh world with the settings' gravity once only the bare ground body is left.
    void ResetIfEmpty();

    // Pushes the settings' tuning into existing fixtures and contacts and switches the
    // sleep rule between Box2D's and the engine's.
    void ApplyTuning();

    // Every fixture goes through here so that the engine's passes see it come and go.
    b2Fixture* CreateFixture(b2Body& body, const struct b2FixtureDef& definition);
    void DestroyFixture(b2Fixture& fixture);

private:
    Physics2DManager* m_Manager;
    b2World* m_World;
    b2Body* m_GroundBody;
    CollisionListener2D m_Listener;
    ContactFilter2D m_Filter;
    KinematicSensorPass m_SensorPass;
};

// Null before the module starts and after it stops.
Physics2DWorld* GetPhysics2DWorld();
void SetPhysics2DWorld(Physics2DWorld* world);
// For the 2D components: the messages their game object receives changed.
void Physics2DReceiversChanged();
