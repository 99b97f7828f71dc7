#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Geometry/CollisionMeshCache.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
// Records what the cache asks of the physics module; hands out distinct fake handles.
class RecordingPhysics : public IPhysics
{
public:
    KitMesh* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags) override
    {
        calls.push_back(convex ? "cook convex" : "cook triangles");
        lastMesh = &mesh;
        lastMatrixIsIdentity = matrix.IsIdentity(0.0f);
        lastFlags = flags;
        return reinterpret_cast<KitMesh*>(&handles[next++ % 8]);
    }
    void ReleaseTriangleMesh(KitMesh* mesh) override { calls.push_back("release triangles " + Name(mesh)); }
    void ReleaseConvexMesh(KitMesh* mesh) override { calls.push_back("release convex " + Name(mesh)); }

    std::string Name(KitMesh* mesh) const
    {
        return std::to_string(reinterpret_cast<char*>(mesh) - reinterpret_cast<const char*>(handles));
    }

    std::vector<std::string> calls;
    Mesh* lastMesh = nullptr;
    bool lastMatrixIsIdentity = false;
    int lastFlags = -1;
    int next = 0;
    char handles[8] = {};
};

class CollisionMeshCacheTest : public testing::Test
{
protected:
    void SetUp() override { SetPhysicsInterface(&physics); }
    void TearDown() override { SetPhysicsInterface(nullptr); }

    Mesh& TheMesh() { return *reinterpret_cast<Mesh*>(meshStorage); }

    RecordingPhysics physics;
    alignas(16) char meshStorage[16] = {};
};
}

TEST_F(CollisionMeshCacheTest, CooksEachKindOnceOnDemandWithIdentityAndNoFlags)
{
    CollisionMeshCache cache;
    KitMesh* triangles = cache.GetKind0(TheMesh());
    KitMesh* convex = cache.GetKind1(TheMesh());
    EXPECT_NE(triangles, nullptr);
    EXPECT_NE(convex, nullptr);
    EXPECT_NE(triangles, convex);
    EXPECT_EQ(cache.GetKind0(TheMesh()), triangles);
    EXPECT_EQ(cache.GetKind1(TheMesh()), convex);
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"cook triangles", "cook convex"}));
    EXPECT_EQ(physics.lastMesh, &TheMesh());
    EXPECT_TRUE(physics.lastMatrixIsIdentity);
    EXPECT_EQ(physics.lastFlags, 0);
}

TEST_F(CollisionMeshCacheTest, PrepareAfterReadCooksWhatTheUsageFlagsAskFor)
{
    struct Case
    {
        uint32_t flags;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {}},
        {1, {}},
        {2, {"cook convex"}},
        {4, {"cook triangles"}},
        {6, {"cook triangles", "cook convex"}},
    };
    for (const Case& c : cases)
    {
        physics.calls.clear();
        CollisionMeshCache cache;
        cache.PrepareAfterRead(TheMesh(), c.flags);
        EXPECT_EQ(physics.calls, c.calls) << "flags " << c.flags;
        // Reading again cooks nothing new.
        physics.calls.clear();
        cache.PrepareAfterRead(TheMesh(), c.flags);
        EXPECT_TRUE(physics.calls.empty()) << "flags " << c.flags;
        cache.Release();
    }
}

TEST_F(CollisionMeshCacheTest, ReleaseUsesEachKindsReleaseAndTwiceIsHarmless)
{
    {
        CollisionMeshCache cache;
        cache.GetKind0(TheMesh()); // handle 0
        cache.GetKind1(TheMesh()); // handle 1
        physics.calls.clear();
        cache.Release();
        EXPECT_EQ(physics.calls, (std::vector<std::string>{"release triangles 0", "release convex 1"}));
        physics.calls.clear();
        cache.Release();
        EXPECT_TRUE(physics.calls.empty());
    }
    // The destructor releases what is left.
    physics.calls.clear();
    {
        CollisionMeshCache cache;
        cache.GetKind1(TheMesh());
    }
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"cook convex", "release convex 2"}));
}

TEST_F(CollisionMeshCacheTest, MarkChangedOnlyWhenSomethingWasCooked)
{
    CollisionMeshCache cache;
    cache.MarkChanged();
    EXPECT_FALSE(cache.HasChanged());
    cache.GetKind0(TheMesh());
    cache.MarkChanged();
    EXPECT_TRUE(cache.HasChanged());
}

TEST(CollisionMeshCacheWithoutPhysics, CooksNothingAndSaysSoOnce)
{
    ASSERT_EQ(GetPhysicsInterface(), nullptr);
    // The once-only messages are the process's: an earlier run may have said this one.
    ClearLogMessageOnceSet();
    alignas(16) char storage[16] = {};
    Mesh& mesh = *reinterpret_cast<Mesh*>(storage);
    CollisionMeshCache cache;
    ConsoleCapture capture;
    EXPECT_EQ(cache.GetKind0(mesh), nullptr);
    EXPECT_EQ(cache.GetKind1(mesh), nullptr);
    cache.PrepareAfterRead(mesh, 6);
    std::string log = capture.Stop();
    const std::string message = "No 3D physics module is installed: collision meshes cannot be cooked";
    size_t first = log.find(message);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(message, first + 1), std::string::npos) << log;
    cache.MarkChanged();
    EXPECT_FALSE(cache.HasChanged());
    ClearLogMessageOnceSet();
}
