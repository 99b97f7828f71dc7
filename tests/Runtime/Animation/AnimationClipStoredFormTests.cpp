// The clip's stored form: plain and compressed rotation curves, the muscle clip every clip
// stores, the type tree, and the conversions of older stored clips.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Clip/ValueIdTable.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Animation/RecordTransfers.h"
#include "tests/TestSupport/LogCapture.h"

namespace AnimationClipStoredFormTestsFile
{
using namespace animtest;

namespace
{
int32_t WordAt(const StoredBytes& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Offset of the rotation curve count: the name "clip" (4 + 4 bytes), three flags and padding.
constexpr size_t kRotationCountOffset = 12;

int TopLevelFieldCount(const TypeTree& tree)
{
    int count = 0;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        ++count;
    return count;
}

void ExpectRotationsClose(const QuaternionCurve& expected, const QuaternionCurve& actual, float tolerance)
{
    EXPECT_EQ(actual.path, expected.path);
    EXPECT_EQ(actual.curve.GetPreInfinity(), expected.curve.GetPreInfinity());
    EXPECT_EQ(actual.curve.GetPostInfinity(), expected.curve.GetPostInfinity());
    ASSERT_EQ(actual.curve.GetKeyCount(), expected.curve.GetKeyCount());
    for (int k = 0; k < expected.curve.GetKeyCount(); ++k)
    {
        EXPECT_NEAR(actual.curve.GetKey(k).time, expected.curve.GetKey(k).time, 0.006f);
        const Quaternionf& a = actual.curve.GetKey(k).value;
        const Quaternionf& b = expected.curve.GetKey(k).value;
        // q and -q are the same rotation.
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, tolerance);
    }
}

class ClipStoredFormTest : public ClipTest
{
protected:
    AnimationClip& MakeRotatingClip(bool compressed)
    {
        AnimationClip& clip = MakeClip();
        clip.SetCompressed(compressed);
        clip.GetRotationCurves().push_back(MakeRotationCurve("Arm", {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}}));
        QuaternionCurve second = MakeRotationCurve("Arm/Hand", {{0.0f, -1.0f}, {2.0f, 0.5f}});
        second.curve.SetPostInfinity(kWrapRepeat);
        clip.GetRotationCurves().push_back(second);
        return clip;
    }
};
} // namespace

TEST_F(ClipStoredFormTest, UncompressedClipStoresItsRotationsPlainly)
{
    AnimationClip& clip = MakeRotatingClip(false);
    const StoredBytes bytes = WriteStored(clip);
    EXPECT_EQ(WordAt(bytes, kRotationCountOffset), 2);
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStored(back, bytes));
    ASSERT_EQ(back.GetRotationCurves().size(), 2u);
    for (int i = 0; i < 2; ++i)
        ExpectRotationsClose(clip.GetRotationCurves()[i], back.GetRotationCurves()[i], 1e-6f);
}

// Counts 0 and 2; every reader decodes the same keys back within quantisation.
TEST_F(ClipStoredFormTest, CompressedClipRoundTripsInEveryPass)
{
    AnimationClip& clip = MakeRotatingClip(true);
    const StoredBytes bytes = WriteStored(clip);
    EXPECT_EQ(WordAt(bytes, kRotationCountOffset), 0);
    EXPECT_EQ(WordAt(bytes, kRotationCountOffset + 4), 2);
    TypeTree tree;
    BuildStoredTree(clip, tree);
    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(clip, swappedTree);

    struct Pass
    {
        const char* name;
        bool ok;
        AnimationClip* clip;
    };
    AnimationClip& native = MakeClip();
    AnimationClip& bySwap = MakeClip();
    AnimationClip& tolerant = MakeClip();
    const Pass passes[] = {{"native", ReadStored(native, bytes), &native},
                           {"swapped", ReadStoredSwapped(bySwap, swapped), &bySwap},
                           {"tolerant", ReadStoredTolerant(tolerant, bytes, tree), &tolerant}};
    for (const Pass& pass : passes)
    {
        SCOPED_TRACE(pass.name);
        ASSERT_TRUE(pass.ok);
        EXPECT_TRUE(pass.clip->IsCompressed());
        ASSERT_EQ(pass.clip->GetRotationCurves().size(), 2u);
        for (int i = 0; i < 2; ++i)
            ExpectRotationsClose(clip.GetRotationCurves()[i], pass.clip->GetRotationCurves()[i], 0.002f);
    }
}

// Clips stored before the compression flag got its present name still say whether they are compressed.
TEST_F(ClipStoredFormTest, TheFormerNameOfTheCompressionFlagIsReadAsIt)
{
    AnimationClip& clip = MakeRotatingClip(true);
    TypeTree tree;
    BuildStoredTree(clip, tree);
    const TypeTreeIterator flag = FindInTypeTree(tree.Root(), "m_Compressed");
    ASSERT_FALSE(flag.IsNull());
    tree.SetNames(flag.GetIndex(), "bool", "m_UseCompression");
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStoredTolerant(back, WriteStored(clip), tree));
    EXPECT_TRUE(back.IsCompressed());
    EXPECT_EQ(back.GetRotationCurves().size(), 2u);
}

TEST_F(ClipStoredFormTest, SkipFlagLeavesCompressedCurvesOut)
{
    AnimationClip& clip = MakeRotatingClip(true);
    TypeTree full;
    BuildStoredTree(clip, full);
    TypeTree skipping;
    BuildStoredTreeWithFlags(clip, skipping, AnimationClip::kSkipCompressedCurvesFlag);
    // "m_Name" and the 16 fields, or 15 under the flag.
    EXPECT_EQ(TopLevelFieldCount(full), 17);
    EXPECT_EQ(TopLevelFieldCount(skipping), 16);
    EXPECT_TRUE(FindInTypeTree(skipping.Root(), "m_CompressedRotationCurves").IsNull());
    EXPECT_EQ(full.Root().GetNode().m_Version, 6);

    const StoredBytes bytes = WriteStoredWithFlags(clip, AnimationClip::kSkipCompressedCurvesFlag);
    // No compressed-curve count at all: the muscle clip size follows the plain count at once.
    EXPECT_EQ(WordAt(bytes, kRotationCountOffset), 0);
    EXPECT_EQ(WordAt(bytes, kRotationCountOffset + 4), 0); // the position curve count
    EXPECT_LT(bytes.size(), WriteStored(clip).size());
    AnimationClip& back = MakeClip();
    back.GetRotationCurves().push_back(MakeRotationCurve("Kept", {{0.0f, 0.0f}}));
    ASSERT_TRUE(ReadStoredWithFlags(back, bytes, AnimationClip::kSkipCompressedCurvesFlag));
    ASSERT_EQ(back.GetRotationCurves().size(), 1u);
    EXPECT_EQ(back.GetRotationCurves()[0].path, "Kept");

    // An uncompressed clip keeps its empty compressed field under the flag.
    AnimationClip& plain = MakeRotatingClip(false);
    TypeTree plainTree;
    BuildStoredTreeWithFlags(plain, plainTree, AnimationClip::kSkipCompressedCurvesFlag);
    EXPECT_EQ(TopLevelFieldCount(plainTree), 17);
}

TEST_F(ClipStoredFormTest, ReadersKeepOnlyTheFormTheFlagChooses)
{
    // Compressed but with an empty compressed list: no rotations, whatever the plain list held.
    AnimationClip& source = MakeRotatingClip(false);
    StoredBytes bytes = WriteStored(source);
    bytes[9] = 1; // m_Compressed
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStored(back, bytes));
    EXPECT_TRUE(back.GetRotationCurves().empty());
}

TEST_F(ClipStoredFormTest, FreshClipStoresADefaultMuscleClip)
{
    AnimationClip& clip = MakeClip();
    ASSERT_EQ(clip.GetMuscleClip(), nullptr);
    const StoredBytes bytes = WriteStored(clip);
    ASSERT_NE(clip.GetMuscleClip(), nullptr);
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStored(back, bytes));
    const strovan::animation::ClipMuscleConstant* muscle = back.GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_StopTime, 1.0f);
    EXPECT_EQ(muscle->m_StartTime, 0.0f);
    for (int32_t index : muscle->m_IndexArray)
        ASSERT_EQ(index, -1);
    EXPECT_TRUE(muscle->m_KeepOriginalPositionY);
    EXPECT_FALSE(muscle->m_LoopTime);
    EXPECT_EQ(back.GetDuration(), 1.0f);
    // Stored with size 0: the animator sees no muscle clip.
    EXPECT_EQ(back.GetMuscleClipConstant(), nullptr);

    TypeTree tree;
    BuildStoredTree(clip, tree);
    TypeTreeIterator node = FindInTypeTree(tree.Root(), "m_MuscleClip");
    ASSERT_FALSE(node.IsNull());
    EXPECT_EQ(node.GetNode().m_Version, 2);
    int children = 0;
    for (TypeTreeIterator c = node.FirstChild(); !c.IsNull(); c = c.NextSibling())
        ++children;
    EXPECT_EQ(children, 24);
}

// A stored size far beyond the data is only a hint: the read neither fails nor reserves it.
TEST_F(ClipStoredFormTest, HugeMuscleClipSizeIsOnlyAHint)
{
    AnimationClip& clip = MakeClip();
    StoredBytes bytes = WriteStored(clip);
    TypeTree tree;
    BuildStoredTree(clip, tree);
    // m_MuscleClipSize follows the bounds: name 8, flags 4, six counts 24, rate, wrap, bounds 24.
    const size_t sizeOffset = 8 + 4 + 24 + 8 + 24;
    ASSERT_EQ(WordAt(bytes, sizeOffset), 0);
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(bytes.data() + sizeOffset, &huge, 4);
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStored(back, bytes));
    EXPECT_EQ(back.GetMuscleClipSize(), huge);
    ASSERT_NE(back.GetMuscleClip(), nullptr);
    EXPECT_EQ(back.GetMuscleClip()->m_StopTime, 1.0f);
}

TEST_F(ClipStoredFormTest, OlderClipsRenameMotionCurvesAndDeriveLegacy)
{
    struct Case
    {
        int version;
        int classID;
        const char* expected;
        bool legacy;
    };
    const Case cases[] = {
        {4, 95, "RootQ.w", true},
        {4, 4, "MotionQ.w", true},
        {5, 95, "MotionQ.w", true},
        {6, 95, "MotionQ.w", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        AnimationClip& clip = MakeClip();
        clip.GetFloatCurves().push_back(MakeFloatCurve("", "MotionQ.w", c.classID, {{0.0f, 1.0f}}));
        TypeTree tree;
        BuildStoredTree(clip, tree);
        tree.Nodes()[0].m_Version = int16_t(c.version);
        const StoredBytes bytes = WriteStored(clip);
        AnimationClip& back = MakeClip();
        ASSERT_TRUE(ReadStoredTolerant(back, bytes, tree));
        ASSERT_EQ(back.GetFloatCurves().size(), 1u);
        EXPECT_EQ(back.GetFloatCurves()[0].attribute, c.expected);
        // Before version 6 the animation type decides, 1 (legacy) when it is not stored.
        EXPECT_EQ(back.IsLegacy(), c.legacy);
    }
}

// A humanoid clip keeps its motion curves even when old.
TEST_F(ClipStoredFormTest, HumanoidClipKeepsMotionCurves)
{
    AnimationClip& clip = MakeClip();
    clip.GetFloatCurves().push_back(MakeFloatCurve("", "MotionQ.w", 95, {{0.0f, 1.0f}}));
    clip.GetFloatCurves().push_back(MakeFloatCurve("", "Spine Front-Back", 95, {{0.0f, 1.0f}}));
    EXPECT_TRUE(clip.AnimatesHumanoidMuscles());
    TypeTree tree;
    BuildStoredTree(clip, tree);
    tree.Nodes()[0].m_Version = 4;
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStoredTolerant(back, WriteStored(clip), tree));
    EXPECT_EQ(back.GetFloatCurves()[0].attribute, "MotionQ.w");
}

TEST_F(ClipStoredFormTest, MuscleClipBindingsBecomeGenericBindings)
{
    AnimationClip& clip = MakeClip();
    WriteStored(clip);
    strovan::animation::ClipMuscleConstant* muscle = clip.GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    // The binding records live in the test's block for the write.
    strovan::memory::ChainedAllocator block(4096);
    auto* runtimeClip = new (block.Allocate(sizeof(strovan::animation::Clip), 16)) strovan::animation::Clip();
    auto* binding = new (block.Allocate(sizeof(strovan::animation::ValueArrayConstant), 16))
        strovan::animation::ValueArrayConstant();
    auto* values = static_cast<strovan::animation::ValueConstant*>(
        block.Allocate(8 * sizeof(strovan::animation::ValueConstant), 16));
    const uint32_t path = AppendPathComponent(0, "Arm");
    const uint32_t types[8] = {GetValueId(92), GetValueId(93), GetValueId(94), GetValueId(95),
                               GetValueId(96), GetValueId(97), GetValueId(98), GetValueId(kValueIdGravityWeight)};
    for (int i = 0; i < 8; ++i)
        values[i] = strovan::animation::ValueConstant{i < 7 ? path : 1234u, types[i], 0, uint32_t(i)};
    binding->m_ValueArray.count = 8;
    binding->m_ValueArray.data = values;
    runtimeClip->m_Binding = binding;
    muscle->m_Clip = runtimeClip;

    TypeTree tree;
    BuildStoredTree(clip, tree);
    const StoredBytes bytes = WriteStored(clip);
    muscle->m_Clip = nullptr;
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStoredTolerant(back, bytes, tree));
    const dynamic_array<GenericBinding>& bindings = back.GetBindingConstant().genericBindings;
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0].path, path);
    EXPECT_EQ(bindings[0].attribute, 1u);
    EXPECT_EQ(bindings[0].classID, 4);
    EXPECT_EQ(bindings[1].attribute, 2u);
    EXPECT_EQ(bindings[1].classID, 4);
    EXPECT_EQ(bindings[2].path, 0u);
    EXPECT_EQ(bindings[2].attribute, 1234u);
    EXPECT_EQ(bindings[2].classID, 95);
}

TEST_F(ClipStoredFormTest, NegativeKeyTimesWarnOncePerWrite)
{
    AnimationClip& clip = MakeClip("Walk");
    clip.SetCompressed(true);
    clip.GetRotationCurves().push_back(MakeRotationCurve("A", {{-0.5f, 0.0f}, {1.0f, 1.0f}}));
    clip.GetRotationCurves().push_back(MakeRotationCurve("B", {{0.0f, 0.0f}}));
    clip.GetRotationCurves().push_back(MakeRotationCurve("C", {{-0.5f, 0.0f}}));
    LogCapture capture;
    WriteStored(clip);
    const std::string expected = "Animation Clip Walk contains negative time keys. This may cause your animation to "
                                 "look wrong, as negative time keys are not supported in compressed animation clips!";
    EXPECT_EQ(std::count(capture.messages.begin(), capture.messages.end(), expected), 1);
    AnimationClip& tiny = MakeClip("Tiny");
    tiny.SetCompressed(true);
    tiny.GetRotationCurves().push_back(MakeRotationCurve("A", {{-0.000005f, 0.0f}}));
    WriteStored(tiny);
    EXPECT_FALSE(capture.Contains("Animation Clip Tiny"));
}

TEST(AnimationEventStoredForm, EmptyEventTakes36Bytes)
{
    AnimationEvent event;
    EXPECT_EQ(WriteRecord(event).size(), 36u);
    AnimationEvent full;
    full.time = 1.5f;
    full.functionName = "Step";
    full.data = "left";
    full.floatParameter = 2.0f;
    full.intParameter = 7;
    full.messageOptions = 1;
    AnimationEvent back;
    ASSERT_TRUE(ReadRecordSwapped(back, WriteRecordSwapped(full)));
    EXPECT_EQ(back.time, 1.5f);
    EXPECT_EQ(back.functionName, "Step");
    EXPECT_EQ(back.data, "left");
    EXPECT_EQ(back.intParameter, 7);
    EXPECT_EQ(back.messageOptions, 1);
}

// A rotation curve without keys compresses to empty vectors and comes back without keys.
TEST_F(ClipStoredFormTest, CompressedCurveWithoutKeysRoundTrips)
{
    AnimationClip& clip = MakeClip();
    clip.SetCompressed(true);
    clip.GetRotationCurves().push_back(MakeRotationCurve("Empty", {}));
    AnimationClip& back = MakeClip();
    ASSERT_TRUE(ReadStored(back, WriteStored(clip)));
    ASSERT_EQ(back.GetRotationCurves().size(), 1u);
    EXPECT_EQ(back.GetRotationCurves()[0].path, "Empty");
    EXPECT_EQ(back.GetRotationCurves()[0].curve.GetKeyCount(), 0);
}
} // namespace AnimationClipStoredFormTestsFile
