// Box and sphere colliders added from code take their size from the game object's renderer.
#include <gtest/gtest.h>
#include <string>
#include "PhysicsFixture.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/SphereCollider.h"

namespace PhysicsColliderFitTestsFile
{
using namespace physicstest;

namespace
{
class ColliderFitTest : public RecordingPhysicsTest
{
protected:
    void TearDown() override
    {
        RecordingPhysicsTest::TearDown();
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
        m_Mesh = nullptr;
    }

    // A drawn game object whose mesh spans (0, 0, 0) to (2, 1, 4) in its own space.
    Orvex::GameObject& MakeDrawnObject()
    {
        m_Mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
        const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 4)};
        m_Mesh->SetVertices(positions, 4);
        m_Mesh->SetSubMeshCount(1, false);
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        m_Mesh->SetIndices(indices, 6, 0, kMeshTopologyTriangles, kMeshIndices16Bit);
        m_Mesh->RecalculateBounds();
        Orvex::GameObject& drawn = MakeGameObject("Drawn");
        // Moved and scaled, so the world box has to be carried back into local space.
        drawn.GetTransformPtr()->SetPosition(Vector3f(10, 0, 0));
        drawn.GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
        // The renderer first: the fixture's message table leaves out the filter's handler that
        // would hand the mesh to a renderer added later.
        std::string error;
        EXPECT_NE(nullptr, AddComponentByName(drawn, "MeshRenderer", &error)) << error;
        auto* filter = static_cast<MeshFilter*>(AddComponentByName(drawn, "MeshFilter", &error));
        EXPECT_NE(nullptr, filter) << error;
        if (filter != nullptr)
            filter->SetSharedMesh(PPtr<Mesh>(m_Mesh));
        return drawn;
    }

    Mesh* m_Mesh = nullptr;
};

void ExpectVector(const Vector3f& expected, const Vector3f& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}
} // namespace

TEST_F(ColliderFitTest, ABoxAddedFromCodeFitsTheRendererBoundsElseTakesTheUnitBox)
{
    Orvex::GameObject& drawn = MakeDrawnObject();
    const BoxCollider& fitted = AddBoxCollider(drawn);
    ExpectVector(Vector3f(2, 1, 4), fitted.GetSize());
    ExpectVector(Vector3f(1, 0.5f, 2), fitted.GetCenter());

    const BoxCollider& plain = AddBoxCollider(MakeGameObject("Bare"));
    ExpectVector(Vector3f(1, 1, 1), plain.GetSize());
    ExpectVector(Vector3f(0, 0, 0), plain.GetCenter());
}

TEST_F(ColliderFitTest, ASphereAddedFromCodeTakesTheLargestExtentElseTheHalfUnitSphere)
{
    Orvex::GameObject& drawn = MakeDrawnObject();
    const SphereCollider& fitted = AddSphereCollider(drawn);
    EXPECT_NEAR(2.0f, fitted.GetRadius(), 1e-5f);
    ExpectVector(Vector3f(1, 0.5f, 2), fitted.GetCenter());

    const SphereCollider& plain = AddSphereCollider(MakeGameObject("Bare"));
    EXPECT_FLOAT_EQ(0.5f, plain.GetRadius());
    ExpectVector(Vector3f(0, 0, 0), plain.GetCenter());
}
} // namespace PhysicsColliderFitTestsFile
