#pragma once
// The script host's fixture with the 3D physics module started on a back end of the
// layer, the physics manager in its slot and the message table built with the physics
// handlers; everything is taken down again after the test.
#include <string>
#include <vector>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/Math/Vector3.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

class BoxCollider;
class PhysicsManager;
class Rigidbody;
class SphereCollider;

namespace physicstest
{
class PhysicsTest : public scripttest::ScriptHostTest
{
protected:
    explicit PhysicsTest(Physics3D::Backend backend) : m_Backend(backend) {}
    void SetUp() override;
    void TearDown() override;

    // A game object at the position, with a box collider (and a rigid body when asked).
    Orvex::GameObject& MakeBox(const char* name, const Vector3f& position, bool body, bool trigger = false);
    BoxCollider& AddBoxCollider(Orvex::GameObject& gameObject);
    SphereCollider& AddSphereCollider(Orvex::GameObject& gameObject);
    Rigidbody& AddRigidbody(Orvex::GameObject& gameObject);
    // Fixed steps of 0.02 s through the frame loop.
    void RunFrames(int count);
    // The engine's log messages (any thread) since the last call, cleared.
    std::vector<std::string> TakeEngineLog();

    PhysicsManager* physics = nullptr;

private:
    Physics3D::Backend m_Backend;
    Physics3D::Backend m_BackendBefore = Physics3D::kBackendBullet;
    bool m_HadMessageHandlers = false;
    bool m_HadModule = false;
};

class BulletPhysicsTest : public PhysicsTest
{
protected:
    BulletPhysicsTest() : PhysicsTest(Physics3D::kBackendBullet) {}
};

class RecordingPhysicsTest : public PhysicsTest
{
protected:
    RecordingPhysicsTest() : PhysicsTest(Physics3D::kBackendRecording) {}
    Physics3D::Physics& Kit();
    // The recorded calls of that name, in order.
    std::vector<Physics3D::RecordedCall> Calls(const char* name);
};
} // namespace physicstest
