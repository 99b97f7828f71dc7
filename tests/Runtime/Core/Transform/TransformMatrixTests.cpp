#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "TransformTestSupport.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Transform/Transform.h"

namespace TransformMatrixTestsFile
{
using namespace gameobjecttest;
using namespace transformtest;

namespace
{
class TransformMatrixTest : public TransformHierarchyTest
{
protected:
    Transform& Make(const char* name, Transform* parent, const Vector3f& position, const Quaternionf& rotation,
                    const Vector3f& scale)
    {
        return MakeTransform(name, parent, position, rotation, scale);
    }
};

// Reference product in double precision.
struct Matrix4d
{
    double m[16];
};
Matrix4d ToDouble(const Matrix4x4f& f)
{
    Matrix4d d;
    for (int i = 0; i < 16; ++i)
        d.m[i] = f[i];
    return d;
}
Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b)
{
    Matrix4d out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r + 4 * k] * b.m[k + 4 * c];
            out.m[r + 4 * c] = sum;
        }
    return out;
}

void ExpectNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float tolerance, const std::string& what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << what << " element " << i;
}
} // namespace

TEST_F(TransformMatrixTest, DeepChainGivesTheSameMatrixColdAndWarm)
{
    const int kDepth = 40;
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < kDepth; ++i)
    {
        // Scales around 1 keep the product bounded; a few mirrored links exercise the parity.
        const float s = (i % 3 == 0) ? 1.05f : (i % 3 == 1 ? 0.96f : 1.0f);
        const Vector3f scale = (i % 7 == 3) ? Vector3f(-s, s, s) : Vector3f(s, s * 1.01f, s);
        const Quaternionf rotation = AxisAngle(Vector3f(float(i % 3), 1.0f, float(i % 5) - 2.0f), 0.1f * float(i + 1));
        Transform& t = Make(("n" + std::to_string(i)).c_str(), parent, Vector3f(0.1f * i, 0.5f, -0.25f),
                            rotation, scale);
        chain.push_back(&t);
        parent = &t;
    }
    Transform& leaf = *chain.back();
    for (Transform* t : chain)
        ASSERT_FALSE(t->HasCachedMatrix());

    Matrix4x4f cold;
    const TransformType coldType = leaf.GetLocalToWorldMatrix(cold);
    // The leaf and 30 ancestors on the stack, the next ancestor filled in one deep walk, the
    // ones above it left uncached.
    for (int i = 0; i < kDepth; ++i)
        EXPECT_EQ(i >= kDepth - 32, chain[size_t(i)]->HasCachedMatrix()) << "depth " << i;

    Matrix4x4f again;
    EXPECT_EQ(coldType, leaf.GetLocalToWorldMatrix(again));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cold[i], again[i]) << "cached copy, element " << i;

    chain.front()->InvalidateCachedTransforms();
    for (Transform* t : chain)
        ASSERT_FALSE(t->HasCachedMatrix());
    Matrix4x4f warm;
    TransformType warmType = NoScale;
    for (Transform* t : chain)
        warmType = t->GetLocalToWorldMatrix(warm);
    EXPECT_EQ(coldType, warmType);
    ExpectNear(cold, warm, 1e-4f, "cold vs warm");

    Matrix4d product = ToDouble(chain.front()->CalculateLocalMatrix());
    for (size_t i = 1; i < chain.size(); ++i)
    {
        Matrix4x4f local;
        local.SetTRS(chain[i]->GetLocalPosition(), chain[i]->GetLocalRotation(), chain[i]->GetLocalScale());
        product = Multiply(product, ToDouble(local));
    }
    Matrix4x4f reference;
    for (int i = 0; i < 16; ++i)
        reference[i] = float(product.m[i]);
    ExpectNear(reference, cold, 1e-4f, "product of local TRS");

    // Six mirrored links (i % 7 == 3 for i < 40) cancel; non-uniform scale everywhere.
    EXPECT_EQ(int(NonUniformScale), int(coldType));
    EXPECT_GT(cold.GetDeterminant(), 0.0);

    // The world-to-local matrix is recomputed and inverts the cached one.
    const Matrix4x4f worldToLocal = leaf.GetWorldToLocalMatrix();
    Matrix4x4f identity;
    MultiplyMatrices4x4(&worldToLocal, &cold, &identity);
    EXPECT_TRUE(identity.IsIdentity(1e-3f));

    // A change at the top reaches the whole cache.
    chain.front()->SetLocalPosition(Vector3f(9, 9, 9));
    for (Transform* t : chain)
        EXPECT_FALSE(t->HasCachedMatrix());
    Matrix4x4f moved;
    leaf.GetLocalToWorldMatrix(moved);
    EXPECT_NEAR(cold[12] + 9.0f, moved[12], 1e-3f);
}

TEST_F(TransformMatrixTest, NegativeScalesGiveTheChainType)
{
    struct Case
    {
        std::vector<Vector3f> chain; // root first
        int type;
    };
    const std::vector<Case> cases = {
        {{Vector3f(1, 1, 1)}, NoScale},
        {{Vector3f(2, 2, 2)}, UniformScale},
        {{Vector3f(-1, 1, 1)}, NonUniformScale | OddNegativeScale},
        {{Vector3f(-1, -1, 1)}, NonUniformScale},
        {{Vector3f(-1, -1, -1)}, NonUniformScale | OddNegativeScale},
        {{Vector3f(-2, -2, -2)}, NonUniformScale | OddNegativeScale},
        {{Vector3f(-1, 1, 1), Vector3f(1, -1, 1)}, NonUniformScale},
        {{Vector3f(-1, 1, 1), Vector3f(1, 1, 1)}, NonUniformScale | OddNegativeScale},
        {{Vector3f(-1, 1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, -1)}, NonUniformScale | OddNegativeScale},
        {{Vector3f(2, 2, 2), Vector3f(1, 3, 1)}, NonUniformScale},
        {{Vector3f(2, 2, 2), Vector3f(1, 1, 1)}, UniformScale},
        {{Vector3f(1, 2, 1), Vector3f(1, 1, 1)}, NonUniformScale},
    };
    for (size_t c = 0; c < cases.size(); ++c)
    {
        Transform* parent = nullptr;
        for (const Vector3f& scale : cases[c].chain)
            parent = &Make("t", parent, Vector3f(), Quaternionf::identity(), scale);
        Matrix4x4f m;
        EXPECT_EQ(cases[c].type, int(parent->GetLocalToWorldMatrix(m))) << "case " << c;
        EXPECT_EQ((cases[c].type & OddNegativeScale) != 0, m.GetDeterminant() < 0.0) << "case " << c;
        // The deep walk answers the same type.
        parent->GetRoot().InvalidateCachedTransforms();
        EXPECT_EQ(cases[c].type, int(parent->GetLocalToWorldMatrix(m))) << "case " << c;
    }
}

TEST_F(TransformMatrixTest, PointsDirectionsAndScaleMatricesAgreeWithTheMatrices)
{
    Transform& root = Make("root", nullptr, Vector3f(1, 2, 3), AxisAngle(Vector3f(0, 1, 0), 0.7f), Vector3f(2, 2, 2));
    Transform& mid = Make("mid", &root, Vector3f(-1, 0.5f, 4), AxisAngle(Vector3f(1, 0, 1), -0.4f), Vector3f(1, 1, 1));
    Transform& leaf = Make("leaf", &mid, Vector3f(0, 3, 0), AxisAngle(Vector3f(0, 0, 1), 1.1f), Vector3f(0.5f, 0.5f, 0.5f));

    const Matrix4x4f localToWorld = leaf.GetLocalToWorldMatrixCopy();
    const Matrix4x4f worldToLocal = leaf.GetWorldToLocalMatrix();
    const Vector3f points[] = {Vector3f(0, 0, 0), Vector3f(1, -2, 3), Vector3f(10, 0.5f, -7)};
    for (const Vector3f& p : points)
    {
        const Vector3f world = leaf.TransformPoint(p);
        EXPECT_TRUE(CompareApproximately(localToWorld.MultiplyPoint3(p), world, 1e-4f));
        EXPECT_TRUE(CompareApproximately(p, leaf.InverseTransformPoint(world), 1e-4f));
        EXPECT_TRUE(CompareApproximately(p, worldToLocal.MultiplyPoint3(world), 1e-4f));
        const Vector3f direction = leaf.TransformDirection(p);
        EXPECT_NEAR(Magnitude(p), Magnitude(direction), 1e-4f);
        EXPECT_TRUE(CompareApproximately(p, leaf.InverseTransformDirection(direction), 1e-4f));
    }
    EXPECT_TRUE(CompareApproximately(leaf.GetPosition(), Vector3f(localToWorld[12], localToWorld[13], localToWorld[14]),
                                     1e-4f));

    Vector3f position;
    Quaternionf rotation;
    leaf.GetPositionAndRotation(position, rotation);
    EXPECT_EQ(leaf.GetPosition(), position);
    EXPECT_EQ(leaf.GetRotation(), rotation);
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 1, 1), leaf.GetLossyScale(), 1e-4f));
    EXPECT_TRUE(CompareApproximately(Vector3f(2, 2, 2), mid.GetLossyScale(), 1e-4f));

    // Without scale the no-scale matrices are the full ones.
    const Matrix4x4f noScale = leaf.GetLocalToWorldMatrixNoScale();
    ExpectNear(localToWorld, noScale, 1e-4f, "no scale");
    Matrix4x4f inverse;
    const Matrix4x4f worldToLocalNoScale = leaf.GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&worldToLocalNoScale, &noScale, &inverse);
    EXPECT_TRUE(inverse.IsIdentity(1e-4f));

    // Scale-only matrix: the chain's scale; the identity when the chain has no scale at all
    // (the leaf's scales cancel, but the chain type still records the uniform scale).
    const Matrix4x4f midScale = mid.GetWorldScaleOnlyMatrix();
    Matrix4x4f twice;
    twice.SetScale(Vector3f(2, 2, 2));
    ExpectNear(twice, midScale, 1e-4f, "scale only");
    root.SetLocalScale(Vector3f(1, 1, 1));
    leaf.SetLocalScale(Vector3f(1, 1, 1));
    Matrix4x4f m;
    ASSERT_EQ(NoScale, leaf.GetLocalToWorldMatrix(m));
    const Matrix4x4f none = leaf.GetWorldScaleOnlyMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Matrix4x4f::identity[i], none[i]) << i;
}

TEST_F(TransformMatrixTest, DivisionByATinyScaleGivesZero)
{
    Transform& t = Make("flat", nullptr, Vector3f(1, 0, 0), Quaternionf::identity(), Vector3f(2, 1e-6f, 1));
    const Vector3f local = t.InverseTransformPoint(Vector3f(5, 7, 9));
    EXPECT_EQ(Vector3f(2, 0, 9), local);
    const Vector3f fromMatrix = t.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(5, 7, 9));
    EXPECT_TRUE(CompareApproximately(Vector3f(2, 0, 9), fromMatrix, 1e-5f));
}
} // namespace TransformMatrixTestsFile
