// The engine side over the recording back end: what the colliders, bodies and manager hand
// the kit, and the values they keep.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "PhysicsFixture.h"
#include "PhysicsTestScripts.h"
#include "Platform/Physics3D/Physics3DGeometry.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"
#include "Runtime/Core/Modules/RaycastHit.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"

namespace PhysicsRecordingTestsFile
{
using namespace physicstest;

namespace
{
class PhysicsRecordingTest : public RecordingPhysicsTest
{
protected:
    static bool Contains(const std::vector<std::string>& log, const std::string& text)
    {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
    }
    static Rigidbody& BodyOf(Orvex::GameObject& gameObject)
    {
        return *static_cast<Rigidbody*>(gameObject.GetComponentByExactClassID(ClassID(Rigidbody)));
    }
    static BoxCollider& BoxOf(Orvex::GameObject& gameObject)
    {
        return *static_cast<BoxCollider*>(gameObject.GetComponentByExactClassID(ClassID(BoxCollider)));
    }
};

Physics3D::FilterData Words(uint32_t word0, uint32_t word2)
{
    Physics3D::FilterData data;
    data.word0 = word0;
    data.word2 = word2;
    return data;
}
} // namespace

TEST_F(PhysicsRecordingTest, AZeroScaledBoxAxisGetsTheSmallestExtent)
{
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), false);
    box.GetTransformPtr()->SetLocalScale(Vector3f(0, 2, 1));
    const Physics3D::Geometry& geometry = BoxOf(box).GetShape()->GetGeometry();
    EXPECT_FLOAT_EQ(1.1920929e-7f, geometry.halfExtents.x);
    EXPECT_FLOAT_EQ(1.0f, geometry.halfExtents.y);
    EXPECT_FLOAT_EQ(0.5f, geometry.halfExtents.z);
}

TEST_F(PhysicsRecordingTest, ASphereRadiusKeepsItsValueDownToATinyFloor)
{
    Orvex::GameObject& ball = MakeGameObject("Ball");
    SphereCollider& sphere = AddSphereCollider(ball);
    sphere.SetRadius(1.5f);
    EXPECT_FLOAT_EQ(1.5f, sphere.GetShape()->GetGeometry().radius);
    sphere.SetRadius(0.0f);
    EXPECT_FLOAT_EQ(1e-5f, sphere.GetShape()->GetGeometry().radius);
    ball.GetTransformPtr()->SetLocalScale(Vector3f(2, -3, 1));
    sphere.SetRadius(0.5f);
    EXPECT_FLOAT_EQ(1.5f, sphere.GetShape()->GetGeometry().radius);
}

TEST_F(PhysicsRecordingTest, ShapeNotificationBitsFollowTheScriptsMessages)
{
    Orvex::GameObject& quiet = MakeBox("Quiet", Vector3f(0, 0, 0), false);
    quiet.SetLayer(3);
    EXPECT_EQ(3u, BoxOf(quiet).GetShape()->GetSimulationFilterData().word0);
    EXPECT_EQ(1u, BoxOf(quiet).GetShape()->GetSimulationFilterData().word2);

    Orvex::GameObject& stay = MakeBox("Stay", Vector3f(0, 0, 0), false);
    LoadScript(stay, Game::CollisionStayReceiver::StaticClass(), true);
    EXPECT_EQ(0x21C00u, BoxOf(stay).GetShape()->GetSimulationFilterData().word0);

    Orvex::GameObject& enter = MakeBox("Enter", Vector3f(0, 0, 0), true);
    LoadScript(enter, Game::CollisionEnterOnly::StaticClass(), true);
    const Physics3D::FilterData body = BoxOf(enter).GetShape()->GetSimulationFilterData();
    EXPECT_EQ(0x21400u, body.word0);
    EXPECT_EQ(2u, body.word2);
    EXPECT_EQ(uint32_t(BoxOf(enter).GetInstanceID()), body.word1);
}

TEST_F(PhysicsRecordingTest, TheFilterShaderSuppressesIgnoredLayersAndMarksFastPairs)
{
    uint32_t flags = 99;
    physics->IgnoreLayerCollision(4, 5, true);
    EXPECT_EQ(uint32_t(Physics3D::kFilterSuppress), PhysicsFilterShader(0, Words(4, 2), 0, Words(5, 1), flags));
    EXPECT_EQ(0u, flags);
    // A body with collisions turned off.
    EXPECT_EQ(uint32_t(Physics3D::kFilterSuppress), PhysicsFilterShader(0, Words(0, 18), 0, Words(0, 1), flags));

    EXPECT_EQ(uint32_t(Physics3D::kFilterKeep), PhysicsFilterShader(0, Words(0x21C00, 2), 0, Words(1, 1), flags));
    EXPECT_EQ(0x21Cu | 0x401u, flags);
    EXPECT_EQ(uint32_t(Physics3D::kFilterKeep),
              PhysicsFilterShader(Physics3D::kAttributeTrigger, Words(0, 1), 0, Words(0, 2), flags));
    EXPECT_EQ(20u, flags);
    // Continuous against continuous or static: the swept flags join in.
    EXPECT_EQ(uint32_t(Physics3D::kFilterKeep), PhysicsFilterShader(0, Words(0, 2 | 4), 0, Words(0, 1), flags));
    EXPECT_EQ(0x401u | 0x801u, flags);
    EXPECT_EQ(uint32_t(Physics3D::kFilterKeep), PhysicsFilterShader(0, Words(0, 2), 0, Words(0, 1), flags));
    EXPECT_EQ(0x401u, flags);
}

TEST_F(PhysicsRecordingTest, ForceModesMapOntoTheKitsForcesAndImpulses)
{
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), true);
    Rigidbody& body = BodyOf(box);
    body.SetMass(4.0f);
    Kit().ClearRecordedCalls();
    for (int mode : {0, 1, 2, 5})
        body.AddForce(Vector3f(1, 0, 0), mode);
    const std::vector<Physics3D::RecordedCall> calls = Calls("addForce");
    ASSERT_EQ(4u, calls.size());
    const float expectedX[4] = {1, 1, 4, 4};
    const int expectedMode[4] = {Physics3D::kForce, Physics3D::kImpulse, Physics3D::kImpulse, Physics3D::kForce};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expectedX[i], calls[i].values[0]) << i;
        EXPECT_EQ(expectedMode[i], calls[i].integer) << i;
    }
    body.AddForce(Vector3f(0, 0, 0), 0);
    EXPECT_EQ(4u, Calls("addForce").size());
}

TEST_F(PhysicsRecordingTest, MassIsKeptAboveZeroAndRotationsMustBeUnitLength)
{
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), true);
    Rigidbody& body = BodyOf(box);
    body.SetMass(0.0f);
    EXPECT_FLOAT_EQ(1e-7f, body.GetMass());
    body.SetMass(-3.0f);
    EXPECT_FLOAT_EQ(1e-7f, body.GetMass());

    Kit().ClearRecordedCalls();
    TakeEngineLog();
    body.SetRotation(Quaternionf(0, 0, 0, 1.011f));
    EXPECT_TRUE(Contains(TakeEngineLog(), "Rotation quaternions must be unit length"));
    EXPECT_TRUE(Calls("setGlobalPose").empty());
    body.SetRotation(Quaternionf(0, 0, 0, 1.009f));
    EXPECT_TRUE(TakeEngineLog().empty());
    EXPECT_EQ(1u, Calls("setGlobalPose").size());
}

// Which kit calls a body's kinematic switch and constraint changes make, and in which order
// against the colliders' rebuilds.
TEST_F(PhysicsRecordingTest, KinematicSwitchesAndConstraintsCallTheKitOnlyForChanges)
{
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), true);
    Rigidbody& body = BodyOf(box);
    const auto names = [&]() {
        std::vector<std::string> result;
        for (const Physics3D::RecordedCall& call : Kit().GetRecordedCalls())
            if (std::string(call.name) == "setRigidBodyFlag" || std::string(call.name) == "createShape")
                result.push_back(call.name);
        return result;
    };
    // On: the flag first, then the colliders rebuild for it; off: the other way round.
    Kit().ClearRecordedCalls();
    body.SetIsKinematic(true);
    EXPECT_EQ((std::vector<std::string>{"setRigidBodyFlag", "createShape"}), names());
    Kit().ClearRecordedCalls();
    body.SetIsKinematic(true);
    EXPECT_TRUE(names().empty());
    Kit().ClearRecordedCalls();
    body.SetIsKinematic(false);
    EXPECT_EQ((std::vector<std::string>{"createShape", "setRigidBodyFlag"}), names());
    EXPECT_EQ(1u, Calls("wakeUp").size());

    // Position locks only: applying rotation locks sets the angular velocity with a wake.
    body.SetConstraints(0x02);
    Kit().ClearRecordedCalls();
    body.SetConstraints(0x02);
    EXPECT_TRUE(Kit().GetRecordedCalls().empty());
    // Setting a bit does not wake the body; clearing one does.
    body.SetConstraints(0x06);
    EXPECT_TRUE(Calls("wakeUp").empty());
    EXPECT_FALSE(Calls("setMassAndUpdateInertia").empty());
    body.SetConstraints(0x02);
    EXPECT_EQ(1u, Calls("wakeUp").size());
}

TEST_F(PhysicsRecordingTest, OutOfRangeLayersAndContactOffsetsAreReported)
{
    TakeEngineLog();
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(3, 32));
    EXPECT_TRUE(Contains(TakeEngineLog(), "layer numbers must be between 0 and 31"));
    physics->SetDefaultContactOffset(0.0f);
    EXPECT_TRUE(Contains(TakeEngineLog(), "The default contact offset must be greater than zero"));
    EXPECT_FLOAT_EQ(0.01f, physics->GetDefaultContactOffset());
    physics->SetDefaultContactOffset(0.02f);
    EXPECT_FLOAT_EQ(0.02f, physics->GetDefaultContactOffset());
}

TEST_F(PhysicsRecordingTest, WhenTheKitCannotStartPhysicsDoesNothing)
{
    PhysicsManager::CleanupClass();
    Physics3D::SetFoundationFails(true);
    TakeEngineLog();
    PhysicsManager::InitializeClass();
    EXPECT_TRUE(Contains(TakeEngineLog(), "Couldn't load physics"));
    EXPECT_EQ(nullptr, GetPhysicsSDK());
    EXPECT_EQ(nullptr, GetDynamicsScene());

    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), true);
    EXPECT_EQ(nullptr, BoxOf(box).GetShape());
    RaycastHit hit;
    EXPECT_FALSE(physics->Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 10.0f, hit, 0xFFFFFFFFu));
    RunFrames(3);
    EXPECT_EQ(0.0, physics->GetSimulatedTime());
}

// The physics module's cloth step runs the skinning pass of the renderers that feed a cloth
// (and only those) and then finishes their output and boxes.
TEST_F(PhysicsRecordingTest, TheClothStepSkinsTheClothRenderersAndFinishesThem)
{
    ScopedJobQueue queue(2);
    Mesh& mesh = *static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
    const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    mesh.SetVertices(positions, 3);
    mesh.SetSubMeshCount(1, false);
    const uint16_t indices[3] = {0, 1, 2};
    mesh.SetIndices(indices, 3, 0, kMeshTopologyTriangles, kMeshIndices16Bit);
    Orvex::GameObject& holder = MakeBox("Skinned", Vector3f(0, 0, 0), false);
    SkinnedMeshRenderer withCloth(*holder.GetTransformPtr());
    SkinnedMeshRenderer plain(*holder.GetTransformPtr());
    int cloth = 0;
    for (SkinnedMeshRenderer* r : {&withCloth, &plain})
    {
        r->SetMesh(PPtr<Mesh>(&mesh));
        r->SetLocalAABBDirty();
        r->AddToSkinnedList();
    }
    withCloth.SetCloth(&cloth);

    PhysicsManager::ClothUpdateHook();
    EXPECT_EQ(withCloth.GetCPUOutput().size(), 3u * 12u);
    EXPECT_FALSE(withCloth.IsLocalAABBDirty());
    EXPECT_EQ(withCloth.GetBoundsChangeCount(), 1);
    EXPECT_TRUE(plain.GetCPUOutput().empty());
    EXPECT_TRUE(plain.IsLocalAABBDirty());
    EXPECT_EQ(plain.GetBoundsChangeCount(), 0);

    withCloth.RemoveFromSkinnedList();
    plain.RemoveFromSkinnedList();
    DestroySingleObject(&mesh);
}

// The unload step's callbacks (run after a scene's objects are gone) give an empty 3D scene
// a fresh one and leave a scene with actors alone.
TEST_F(PhysicsRecordingTest, TheUnloadStepRecreatesOnlyAnEmptyScene)
{
    const size_t created = Calls("createScene").size();
    GetGlobalCallbacks().afterSceneUnload.Invoke();
    EXPECT_EQ(created + 1, Calls("createScene").size());

    MakeBox("Box", Vector3f(0, 0, 0), false);
    GetGlobalCallbacks().afterSceneUnload.Invoke();
    EXPECT_EQ(created + 1, Calls("createScene").size());
}
} // namespace PhysicsRecordingTestsFile
