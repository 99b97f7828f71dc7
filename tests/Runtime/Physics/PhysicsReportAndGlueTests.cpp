// Contact reports from scripted kit events, and the glue between the kit and the engine:
// its error reports as log entries and a step that runs on worker threads.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "PhysicsFixture.h"
#include "PhysicsTestScripts.h"
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/PhysicsSupportGlue.h"
#include "Runtime/Physics/Rigidbody.h"

namespace PhysicsReportAndGlueTestsFile
{
using namespace physicstest;

namespace
{
class PhysicsReportTest : public RecordingPhysicsTest
{
protected:
    static BoxCollider& BoxOf(Orvex::GameObject& gameObject)
    {
        return *static_cast<BoxCollider*>(gameObject.GetComponentByExactClassID(ClassID(BoxCollider)));
    }
    Physics3D::Scene::ScriptedContact Contact(Orvex::GameObject& a, Orvex::GameObject& b, uint32_t events, int points)
    {
        Physics3D::Scene::ScriptedContact contact;
        contact.header.actors[0] = BoxOf(a).GetShape()->GetActor();
        contact.header.actors[1] = BoxOf(b).GetShape()->GetActor();
        contact.pair.shapes[0] = BoxOf(a).GetShape();
        contact.pair.shapes[1] = BoxOf(b).GetShape();
        contact.pair.events = events;
        for (int i = 0; i < points; ++i)
        {
            Physics3D::ContactPoint point;
            point.position = Physics3D::Vec3{float(i), 0, 0};
            point.normal = Physics3D::Vec3{0, 1, 0};
            contact.points.push_back(point);
        }
        return contact;
    }
};

class PhysicsGlueTest : public BulletPhysicsTest
{
};
} // namespace

TEST_F(PhysicsReportTest, APairFoundAndLostInOneStepGetsEnterThenExit)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 1, 0), true);
    LoadScript(box, Game::CollisionStayReceiver::StaticClass(), true);
    TakeLog();
    GetDynamicsScene()->ScriptContact(Contact(box, ground, 4 | 16, 1));
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"Box.OnCollisionEnter", "Box.OnCollisionExit"}), TakeLog());
}

TEST_F(PhysicsReportTest, EachSideGetsACollisionAboutTheOtherSide)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 1, 0), true);
    LoadScript(ground, Game::CollisionReader::StaticClass(), true);
    LoadScript(box, Game::CollisionReader::StaticClass(), true);
    static_cast<Rigidbody*>(box.GetComponentByExactClassID(ClassID(Rigidbody)))->SetVelocity(Vector3f(0, -2, 0));
    std::vector<Game::CollisionReader::Seen>& seen = Game::CollisionReader::SeenCollisions();
    seen.clear();
    GetDynamicsScene()->ScriptContact(Contact(box, ground, 4, 2));
    RunFrames(1);
    ASSERT_EQ(2u, seen.size());
    const int boxID = int(BoxOf(box).GetInstanceID()), groundID = int(BoxOf(ground).GetInstanceID());
    struct Expected
    {
        const char* receiver;
        const char* other;
        bool otherHasBody;
        float velocityY, normalY;
        int thisID, otherID;
    };
    // The box is the pair's first side: it hears of the static ground with the velocity and
    // normal turned round; the ground hears of the falling box as stored.
    const Expected expected[] = {{"Box", "Ground", false, 2.0f, 1.0f, boxID, groundID},
                                 {"Ground", "Box", true, -2.0f, -1.0f, groundID, boxID}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].receiver);
        EXPECT_EQ(expected[i].receiver, seen[i].receiver);
        EXPECT_EQ(expected[i].other, seen[i].otherObject);
        EXPECT_EQ(expected[i].otherHasBody, seen[i].otherHasBody);
        EXPECT_FLOAT_EQ(expected[i].velocityY, seen[i].relativeVelocity.y);
        ASSERT_EQ(2u, seen[i].contacts.size());
        EXPECT_FLOAT_EQ(1.0f, seen[i].contacts[1].m_Point.x);
        EXPECT_FLOAT_EQ(expected[i].normalY, seen[i].contacts[0].m_Normal.y);
        EXPECT_EQ(expected[i].thisID, seen[i].contacts[0].m_ThisColliderID);
        EXPECT_EQ(expected[i].otherID, seen[i].contacts[0].m_OtherColliderID);
    }
    seen.clear();
}

TEST_F(PhysicsReportTest, AReportKeepsAtMostSixteenPoints)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 1, 0), true);
    const Physics3D::Scene::ScriptedContact contact = Contact(box, ground, 4, 40);
    Physics3D::ContactPair pair = contact.pair;
    pair.points = contact.points.data();
    pair.pointCount = uint32_t(contact.points.size());
    physics->OnContact(contact.header, &pair, 1);
    ASSERT_EQ(1u, physics->GetPendingContactReportCount());
    const ContactReport& report = physics->GetPendingContactReport(0);
    EXPECT_EQ(16u, report.points.size());
    EXPECT_EQ(&BoxOf(box), report.colliders[0]);
    EXPECT_FLOAT_EQ(15.0f, report.points[15].point.x);
    physics->DeliverPhysicsReports();
}

TEST_F(PhysicsGlueTest, KitWarningsLogNothingAndDebugInfoLogsALineThenAnError)
{
    TakeEngineLog();
    GetErrorStream().ReportError(Physics3D::kErrorPerfWarning, "slow", "file.cpp", 3);
    GetErrorStream().ReportError(Physics3D::kErrorDebugWarning, "odd", "file.cpp", 4);
    EXPECT_TRUE(TakeEngineLog().empty());
    GetErrorStream().ReportError(Physics3D::kErrorDebugInfo, "note", "file.cpp", 5);
    const std::vector<std::string> log = TakeEngineLog();
    ASSERT_EQ(2u, log.size());
    EXPECT_NE(std::string::npos, log[0].find("note"));
    EXPECT_NE(std::string::npos, log[1].find("note"));
}

TEST_F(PhysicsGlueTest, DestroyingThePhysicsManagerEmptiesItsManagerSlot)
{
    ASSERT_EQ(physics, ManagerByIndex(kPhysicsManager));
    DestroySingleObject(physics);
    physics = nullptr;
    EXPECT_EQ(nullptr, ManagerByIndex(kPhysicsManager));
}

TEST_F(PhysicsGlueTest, AStepRunOnWorkerThreadsStillEnds)
{
    const bool hadQueue = GetJobQueue() != nullptr;
    if (!hadQueue)
        CreateJobQueue(3);
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 5, 0), true);
    for (int i = 0; i < 10; ++i)
        RunKitStep(*GetDynamicsScene(), 0.02f, GetCompletionTask(0));
    EXPECT_TRUE(GetCompletionTask(0).IsDone());
    RunFrames(5);
    EXPECT_LT(static_cast<Rigidbody*>(box.GetComponentByExactClassID(ClassID(Rigidbody)))->GetPosition().y, 5.0f);
    if (!hadQueue)
        DestroyJobQueue();
}
} // namespace PhysicsReportAndGlueTestsFile
