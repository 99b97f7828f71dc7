// The keyed curve's stored form, in every pass, for float, vector and rotation keys.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "tests/Runtime/Animation/RecordTransfers.h"

namespace CurveStoredFormTestsFile
{
using namespace animtest;

namespace
{
bool CachesInvalid(const AnimationCurve& curve)
{
    return std::isinf(curve.GetEvaluationCache().time) && curve.GetEvaluationCache().index == 0 &&
           std::isinf(curve.GetClampCache().time);
}

AnimationCurve TwoKeyCurve()
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 1.0f, 0.5f, 0.25f));
    curve.AddKey(Keyframe(2.0f, 3.0f, -1.0f, 4.0f));
    curve.SetPreInfinity(kWrapRepeat);
    curve.SetPostInfinity(kWrapPingPong);
    return curve;
}

void ExpectSameKeys(const AnimationCurve& a, const AnimationCurve& b)
{
    ASSERT_EQ(a.GetKeyCount(), b.GetKeyCount());
    for (int i = 0; i < a.GetKeyCount(); ++i)
    {
        EXPECT_EQ(a.GetKey(i).time, b.GetKey(i).time);
        EXPECT_EQ(a.GetKey(i).value, b.GetKey(i).value);
        EXPECT_EQ(a.GetKey(i).inSlope, b.GetKey(i).inSlope);
        EXPECT_EQ(a.GetKey(i).outSlope, b.GetKey(i).outSlope);
    }
    EXPECT_EQ(a.GetPreInfinity(), b.GetPreInfinity());
    EXPECT_EQ(a.GetPostInfinity(), b.GetPostInfinity());
}
} // namespace

TEST(CurveStoredForm, EmptyCurveTakesTwelveBytesAndReadsBackInvalid)
{
    AnimationCurve empty;
    const Bytes bytes = WriteRecord(empty);
    ASSERT_EQ(bytes.size(), 12u);
    int32_t words[3];
    std::memcpy(words, bytes.data(), 12);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], kWrapClamp);
    EXPECT_EQ(words[2], kWrapClamp);

    AnimationCurve target = TwoKeyCurve();
    target.Evaluate(0.5f);
    ASSERT_FALSE(std::isinf(target.GetEvaluationCache().time));
    ASSERT_TRUE(ReadRecord(target, bytes));
    EXPECT_EQ(target.GetKeyCount(), 0);
    EXPECT_TRUE(CachesInvalid(target));
}

// Every read resets the caches, so the next evaluation finds its segment afresh.
TEST(CurveStoredForm, RoundTripsNativeSwappedAndTolerant)
{
    AnimationCurve source = TwoKeyCurve();
    const Bytes bytes = WriteRecord(source);
    EXPECT_EQ(bytes.size(), 4u + 2 * 16 + 8);
    TypeTree tree;
    BuildRecordTree(source, tree);

    struct Pass
    {
        const char* name;
        bool (*read)(AnimationCurve&, const Bytes&, const TypeTree&);
    };
    const Pass passes[] = {
        {"native", [](AnimationCurve& c, const Bytes& b, const TypeTree&) { return ReadRecord(c, b); }},
        {"swapped",
         [](AnimationCurve& c, const Bytes&, const TypeTree&) {
             AnimationCurve writer = TwoKeyCurve();
             return ReadRecordSwapped(c, WriteRecordSwapped(writer));
         }},
        {"tolerant", [](AnimationCurve& c, const Bytes& b, const TypeTree& t) { return ReadRecordTolerant(c, b, t); }},
    };
    for (const Pass& pass : passes)
    {
        SCOPED_TRACE(pass.name);
        AnimationCurve target;
        target.AddKey(Keyframe(5.0f, 5.0f));
        target.Evaluate(5.0f);
        ASSERT_TRUE(pass.read(target, bytes, tree));
        ExpectSameKeys(source, target);
        EXPECT_TRUE(CachesInvalid(target));
        EXPECT_FLOAT_EQ(target.Evaluate(1.0f), source.Evaluate(1.0f));
    }
}

TEST(CurveStoredForm, TypeTreeOfEachValueType)
{
    struct Expect
    {
        const char* path;
        const char* type;
        int32_t byteSize;
        uint32_t flags;
    };
    const Expect common[] = {
        {"m_Curve", "vector", -1, 1},       {"m_Curve.Array", "Array", -1, 1},
        {"m_Curve.Array.size", "int", 4, 1}, {"m_PreInfinity", "int", 4, 1},
        {"m_PostInfinity", "int", 4, 1},
    };
    auto check = [&](TypeTree& tree, int32_t keySize, const char* valueType, uint32_t valueFlags) {
        EXPECT_STREQ(tree.Root().GetType(), "AnimationCurve");
        EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
        for (const Expect& e : common)
        {
            SCOPED_TRACE(e.path);
            TypeTreeIterator node = FindInTypeTree(tree.Root(), e.path);
            ASSERT_FALSE(node.IsNull());
            EXPECT_STREQ(node.GetType(), e.type);
            EXPECT_EQ(node.GetNode().m_ByteSize, e.byteSize);
            EXPECT_EQ(node.GetNode().m_MetaFlag & 1u, e.flags);
        }
        TypeTreeIterator key = FindInTypeTree(tree.Root(), "m_Curve.Array.data");
        ASSERT_FALSE(key.IsNull());
        EXPECT_STREQ(key.GetType(), "Keyframe");
        EXPECT_EQ(key.GetNode().m_ByteSize, keySize);
        const char* names[] = {"time", "value", "inSlope", "outSlope"};
        TypeTreeIterator child = key.FirstChild();
        for (int i = 0; i < 4; ++i, child = child.NextSibling())
        {
            ASSERT_FALSE(child.IsNull());
            EXPECT_STREQ(child.GetName(), names[i]);
            EXPECT_STREQ(child.GetType(), i == 0 ? "float" : valueType);
            if (i > 0)
            {
                EXPECT_EQ(child.GetNode().m_MetaFlag & 0x200000u, valueFlags);
            }
        }
        EXPECT_TRUE(child.IsNull());
    };
    {
        AnimationCurve curve;
        TypeTree tree;
        BuildRecordTree(curve, tree);
        check(tree, 16, "float", 0);
    }
    {
        AnimationCurveVec3 curve;
        TypeTree tree;
        BuildRecordTree(curve, tree);
        check(tree, 40, "Vector3f", 0x200000u);
    }
    {
        AnimationCurveQuat curve;
        TypeTree tree;
        BuildRecordTree(curve, tree);
        check(tree, 52, "Quaternionf", 0x200000u);
    }
}

TEST(CurveStoredForm, RotationKeysRoundTripThroughEveryComponent)
{
    AnimationCurveQuat source;
    source.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0.1f, 0.2f, 0.3f, 0.9f), Quaternionf(1, 2, 3, 4),
                                           Quaternionf(5, 6, 7, 8)));
    const Bytes bytes = WriteRecord(source);
    ASSERT_EQ(bytes.size(), 4u + 52 + 8);
    AnimationCurveQuat target;
    ASSERT_TRUE(ReadRecordSwapped(target, WriteRecordSwapped(source)));
    ASSERT_EQ(target.GetKeyCount(), 1);
    EXPECT_EQ(target.GetKey(0).value.w, 0.9f);
    EXPECT_EQ(target.GetKey(0).outSlope.z, 7.0f);
}

// A stored curve without "m_PostInfinity" keeps the reader's own.
TEST(CurveStoredForm, TolerantReadKeepsFieldsTheDataLacks)
{
    AnimationCurve source = TwoKeyCurve();
    TypeTree tree;
    BuildRecordTree(source, tree);
    Bytes bytes = WriteRecord(source);
    // Drop the last node and its 4 bytes.
    TypeTreeIterator post = FindInTypeTree(tree.Root(), "m_PostInfinity");
    ASSERT_FALSE(post.IsNull());
    ASSERT_EQ(post.GetIndex(), tree.Nodes().size() - 1);
    tree.Nodes().resize_uninitialized(tree.Nodes().size() - 1);
    tree.ByteOffsets().clear();
    bytes.resize(bytes.size() - 4);

    AnimationCurve target;
    target.SetPostInfinity(kWrapRepeat);
    ASSERT_TRUE(ReadRecordTolerant(target, bytes, tree));
    EXPECT_EQ(target.GetKeyCount(), 2);
    EXPECT_EQ(target.GetPreInfinity(), kWrapRepeat);
    EXPECT_EQ(target.GetPostInfinity(), kWrapRepeat);
}
} // namespace CurveStoredFormTestsFile
