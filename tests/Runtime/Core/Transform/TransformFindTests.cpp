#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TransformTestSupport.h"
#include "Runtime/Core/Transform/Transform.h"

namespace TransformFindTestsFile
{
using namespace gameobjecttest;
using namespace transformtest;

namespace
{
// root "R": children "a" (no children), "a" with "b" with "c", "x" (inactive) with "y",
// and "q" with an inactive "a" that has "b".
class TransformFindTest : public TransformHierarchyTest
{
public:
    void SetUp() override
    {
        TransformHierarchyTest::SetUp();
        R = Make("R", nullptr);
        a1 = Make("a", R);
        a2 = Make("a", R);
        b = Make("b", a2);
        c = Make("c", b);
        x = Make("x", R);
        y = Make("y", x);
        q = Make("q", R);
        qa = Make("a", q);
        qab = Make("b", qa);
        x->GetGameObjectPtr()->SetActive(false);
        qa->GetGameObjectPtr()->SetActive(false);
    }
    Transform* Make(const char* name, Transform* parent)
    {
        return &MakeTransform(name, parent, Vector3f(), Quaternionf::identity(), Vector3f(1, 1, 1));
    }
    Transform *R, *a1, *a2, *b, *c, *x, *y, *q, *qa, *qab;
};
} // namespace

TEST_F(TransformFindTest, Paths)
{
    struct Case
    {
        Transform* TransformFindTest::*from;
        const char* path;
        bool activeOnly;
        Transform* TransformFindTest::*expected; // null member: no answer
    };
    using F = TransformFindTest;
    const std::vector<Case> cases = {
        {&F::R, "", false, &F::R},
        {&F::R, "a", false, &F::a1},
        {&F::R, "a/b", false, &F::b},     // the first "a" has no "b"
        {&F::R, "a/b/c", false, &F::c},
        {&F::R, "a/b/", false, &F::b},
        {&F::R, "a/z", false, nullptr},
        {&F::R, "a/b/c/d", false, nullptr},
        {&F::R, "A/b", false, nullptr},   // names compare case-sensitively
        {&F::R, "a/bc", false, nullptr},  // and over their full length
        {&F::R, "ab", false, nullptr},
        {&F::R, ".", false, nullptr},     // "." is a name like any other
        {&F::R, "x", false, &F::x},
        {&F::R, "x", true, nullptr},      // inactive first segment
        {&F::R, "x/y", true, nullptr},
        {&F::R, "x/y", false, &F::y},
        {&F::q, "a/b", true, nullptr},
        {&F::q, "a/b", false, &F::qab},
        {&F::b, "..", false, &F::a2},
        {&F::c, "../..", false, &F::a2},
        {&F::c, "../../b", false, &F::b},
        {&F::a1, "../a/b/c", false, &F::c},
        {&F::R, "..", false, nullptr},
        {&F::R, "../a", false, nullptr},  // no parent at a root
        {&F::b, "/R/a/b/c", false, &F::c},
        {&F::b, "/a", false, nullptr},    // "a" is no root
    };
    for (const Case& k : cases)
    {
        Transform* from = this->*k.from;
        Transform* expected = k.expected != nullptr ? this->*k.expected : nullptr;
        EXPECT_EQ(expected, from->Find(k.path, k.activeOnly))
            << from->GetName() << " \"" << k.path << "\" activeOnly " << k.activeOnly;
    }
}

TEST_F(TransformFindTest, GameObjectPaths)
{
    struct Case
    {
        const char* path;
        Transform* TransformFindTest::*expected;
    };
    using F = TransformFindTest;
    const std::vector<Case> cases = {
        {"R", &F::R},
        {"/R", &F::R},
        {"/R/a/b/c", &F::c},
        {"R/x/y", nullptr},   // the first segment below the object must be active
        {"R/q/a", &F::qa},    // deeper segments need not be
        {"/b", nullptr},      // roots only
        {"b/c", &F::c},       // any active game object named "b"
        {"y", nullptr},       // not in the active lists
        {"Nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& k : cases)
    {
        Transform* expected = k.expected != nullptr ? this->*k.expected : nullptr;
        EXPECT_EQ(expected, FindGameObjectByPath(k.path)) << "\"" << k.path << "\"";
    }
}

TEST_F(TransformFindTest, CalculatedPathsFindTheirTransforms)
{
    EXPECT_EQ("a/b/c", std::string(CalculateTransformPath(*c, R).c_str()));
    EXPECT_EQ("", std::string(CalculateTransformPath(*R, R).c_str()));
    EXPECT_EQ("R/a/b", std::string(CalculateTransformPath(*b, nullptr).c_str()));
    EXPECT_EQ("c", std::string(CalculateTransformPath(*c, b).c_str()));
    for (Transform* t : {c, b, a1, y})
        EXPECT_EQ(t, R->Find(CalculateTransformPath(*t, R).c_str()));
}
} // namespace TransformFindTestsFile
