#pragma once
// A fixture with a fresh 2D world per test, game objects made and taken apart by it, and a
// component that records the 2D contact messages its game object receives.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex
{
class GameObject;
}
class Rigidbody2D;
class Collider2D;

class Physics2DSettings;

namespace physics2dtest
{
// One received message: step, receiver, message, other collider's game object, and for
// collisions the normal and relative velocity the receiver's side sees.
struct ReceivedMessage
{
    int step;
    std::string receiver;
    std::string message;
    std::string other;
    Vector2f normal;
    Vector2f relativeVelocity;
};
std::vector<ReceivedMessage>& Received();
// Called with each message after it is recorded; a test's reaction to it. Cleared per test.
std::function<void(const ReceivedMessage&)>& OnReceived();

constexpr int kContactRecorderClassID = 281;
class ContactRecorder : public Orvex::Component
{
public:
    static constexpr int kClassID = kContactRecorderClassID;
    explicit ContactRecorder(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

class Physics2DTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { RegisterClasses(true); }
    // The recorder class and the message table; with recorderReceives false the recorder
    // handles no contact message, so only scripts receive them.
    static void RegisterClasses(bool recorderReceives);

protected:
    void SetUp() override;
    void TearDown() override;

    Orvex::GameObject& MakeObject(const char* name, const Vector3f& position, bool recorder = false);
    template <class T> T& Add(Orvex::GameObject& go);
    // Steps the world; the step number of each message is the count after the step.
    void Step(int count = 1);
    // Messages as "receiver message other" lines.
    std::vector<std::string> MessageLines() const;

    std::vector<Orvex::GameObject*> m_Objects;
};

// The same, with fresh settings in their manager slot for the test's length.
class Physics2DWithSettingsTest : public Physics2DTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Physics2DSettings* m_Settings = nullptr;
};

Orvex::Component& AddComponentOfClass(Orvex::GameObject& go, int classID);

template <class T> T& Physics2DTest::Add(Orvex::GameObject& go)
{
    return static_cast<T&>(AddComponentOfClass(go, T::kClassID));
}
} // namespace physics2dtest
