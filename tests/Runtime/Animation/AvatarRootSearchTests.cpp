// The avatar root search: which transform below an Animator best matches the skeleton's
// path hashes, structurally or by direct children's names.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "ScriptHostFixture.h"

namespace AvatarRootSearchTestsFile
{
namespace
{
// Root -> Hips -> {LeftLeg, RightLeg}, node IDs the path hashes below the root.
struct LegSkeleton
{
    LegSkeleton()
    {
        const uint32_t hips = AppendPathComponent(0, "Hips");
        ids = {0, hips, AppendPathComponent(hips, "LeftLeg"), AppendPathComponent(hips, "RightLeg")};
        nodes = {{-1, -1}, {0, -1}, {1, -1}, {1, -1}};
        skeleton.m_Count = 4;
        skeleton.m_Node = nodes.data();
        skeleton.m_ID = ids.data();
    }
    std::vector<uint32_t> ids;
    std::vector<strovan::animation::SkeletonNode> nodes;
    strovan::animation::Skeleton skeleton;
};

class AvatarRootSearchTest : public scripttest::ScriptHostTest
{
protected:
    Transform& Child(Transform& parent, const char* name)
    {
        Transform& t = *MakeGameObject(name).GetTransformPtr();
        t.SetParent(&parent);
        return t;
    }
};
} // namespace

TEST_F(AvatarRootSearchTest, TheBestMatchingTransformIsTheRoot)
{
    LegSkeleton legs;
    Orvex::GameObject& figure = MakeGameObject("figure");
    Transform& top = *figure.GetTransformPtr();
    // A decoy with only the hips, then the armature with the whole skeleton, legs stored in
    // the other order.
    Transform& decoy = Child(top, "Decoy");
    Child(decoy, "Hips");
    Transform& armature = Child(top, "Armature");
    Transform& hips = Child(armature, "Hips");
    Child(hips, "RightLeg");
    Child(hips, "LeftLeg");
    EXPECT_EQ(FindAvatarRoot(legs.skeleton, top, true), &armature);
    // Flat: a direct child named after a node's whole path; the decoy comes first.
    EXPECT_EQ(FindAvatarRoot(legs.skeleton, top, false), &decoy);
    // Nothing matches below one of the legs.
    EXPECT_EQ(FindAvatarRoot(legs.skeleton, *hips.GetChild(0).GetGameObjectPtr()->GetTransformPtr(), true),
              nullptr);

    // A skeleton of the root alone scores nothing anywhere.
    strovan::animation::SkeletonNode rootNode{-1, -1};
    uint32_t rootId = 0;
    strovan::animation::Skeleton root;
    root.m_Count = 1;
    root.m_Node = &rootNode;
    root.m_ID = &rootId;
    EXPECT_EQ(FindAvatarRoot(root, top, true), nullptr);
    DestroyGameObjectHierarchy(figure);
}

TEST_F(AvatarRootSearchTest, ATieKeepsTheFirstCandidate)
{
    LegSkeleton legs;
    Orvex::GameObject& figure = MakeGameObject("figure");
    Transform& top = *figure.GetTransformPtr();
    Transform& first = Child(top, "First");
    Child(Child(first, "Hips"), "LeftLeg");
    Transform& second = Child(top, "Second");
    Child(Child(second, "Hips"), "RightLeg");
    EXPECT_EQ(FindAvatarRoot(legs.skeleton, top, true), &first);
    DestroyGameObjectHierarchy(figure);
}
} // namespace AvatarRootSearchTestsFile
