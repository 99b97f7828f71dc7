// Stored avatar constants through the read passes. The first byte picks the pass (bits 0-1:
// native, byte-swapped, layout-tolerant over the record's own tree); the rest is the
// avatar's stored data.
// Invariants: reads never leave the data; an avatar the load check accepts runs whole
// humanoid frames (human pose, IK with every goal and the look-at on, twist and write-back,
// feet pivot) and re-bases its root-motion chain without leaving its records; one written back reads back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <vector>
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Animation/Human/AvatarConstantTransfer.h"
#include "Runtime/Animation/Human/AvatarFeetPivot.h"
#include "Runtime/Animation/Human/AvatarValidation.h"
#include "Runtime/Animation/Human/HumanSkeletonJob.h"
#include "Runtime/Animation/Human/RootMotionRebase.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "tests/fuzz/StoredRecordFuzzRead.h"

using namespace strovan;
using namespace strovan::animation;

namespace
{
void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAnimationLibrary();
}


void Write(AvatarConstant& avatar, dynamic_array<uint8_t>& out)
{
    StreamWriteTransfer writer(out, 0);
    avatar.Transfer(writer);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Setup();
    memory::ChainedAllocator allocator(4096);
    AvatarConstant* avatar = ReadStoredRecordPass<AvatarConstant>(data[0] & 3, data + 1, size - 1, allocator);
    if (avatar == nullptr || !ValidateAvatarConstant(*avatar))
        return 0;

    dynamic_array<uint8_t> out;
    Write(*avatar, out);
    memory::ChainedAllocator second(4096);
    AvatarConstant* back = ReadStoredRecordPass<AvatarConstant>(0, out.data(), out.size(), second);
    FuzzCheck(back != nullptr && ValidateAvatarConstant(*back), "a written avatar reads back and passes the check");
    dynamic_array<uint8_t> again;
    Write(*back, again);
    FuzzCheck(again.size() == out.size() && std::equal(out.begin(), out.end(), again.begin()),
              "a written avatar reads back to the same bytes");

    // Whole humanoid frames over the records an Animator would make for it.
    ControllerConstant controller;
    AvatarFrameInput* input = AllocAvatarFrameInput(allocator);
    AvatarScratch* scratch = AllocAvatarScratch(avatar, allocator);
    AvatarResult* result = AllocAvatarResult(avatar, nullptr, true, allocator);
    AvatarMemory* avatarMemory = memory::New<AvatarMemory>(allocator);
    if (input == nullptr || scratch == nullptr || result == nullptr || avatarMemory == nullptr)
        return 0;
    HumanoidRecords records;
    records.avatar = avatar;
    records.controller = &controller;
    records.input = input;
    records.result = result;
    records.memory = avatarMemory;
    records.scratch = scratch;
    input->stabilizeFeet = true;
    // The last stored bytes pick a pose: muscles and goal offsets.
    const uint8_t pick = data[size - 1];
    for (int step = 0; step < 3; ++step)
    {
        input->deltaTime = step == 1 ? 0.0f : 0.1f;
        if (result->humanPoseA != nullptr && result->humanPoseB != nullptr)
            for (human::HumanPose* pose : {result->humanPoseA, result->humanPoseB})
            {
                for (int m = 0; m < human::kBodyDoFCount; ++m)
                    pose->m_DoFArray[m] = float(int(pick % 7) - 3) * 0.4f * float((m % 3) + 1) * 0.5f;
                for (human::HumanGoal& goal : pose->m_GoalArray)
                {
                    goal.m_X.t = float4(0.1f * float(pick & 3), 0.5f, 0.2f, 0.0f);
                    goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 1.0f;
                }
                pose->m_LookAtPosition = float4(0.0f, 1.5f, float(pick) * 0.01f, 0.0f);
                pose->m_LookAtWeight = float4(1.0f, 0.5f, 0.5f, 1.0f);
            }
        if (result->motion != nullptr)
            result->motion->m_DeltaTime = input->deltaTime;
        EvaluateFeetPivotAndRoot(*avatar, *input, *result, *avatarMemory, *scratch);
        HumanPoseJob(records);
        HumanSkeletonJob(records, true);
        HumanSkeletonJob(records, false);
        avatarMemory->m_FirstEval = false;
    }

    // A generic avatar's root-motion chain re-based in values that animate every channel of
    // every node but those the picked bits leave out.
    if (HasRootMotionNode(avatar) && !avatar->m_AvatarSkeleton.IsNull())
    {
        const uint32_t nodes = avatar->m_AvatarSkeleton->m_Count;
        std::vector<float4> positions(nodes, float4(0.1f, 0.2f, 0.3f, 0.0f));
        std::vector<float4> rotations(nodes, float4(0.0f, 0.0f, 0.0f, 1.0f));
        std::vector<float4> scales(nodes, float4(1.0f, 1.0f, 1.0f, 1.0f));
        std::vector<int32_t> bindings(size_t(nodes) * 3, -1);
        for (uint32_t i = 0; i < nodes; ++i)
            for (uint32_t c = 0; c < 3; ++c)
                if ((pick >> ((i + c) % 8)) & 1)
                    bindings[3 * i + c] = int32_t(i);
        ValueArray values;
        values.m_PositionValues.count = values.m_QuaternionValues.count = values.m_ScaleValues.count = nodes;
        values.m_PositionValues.data = positions.data();
        values.m_QuaternionValues.data = rotations.data();
        values.m_ScaleValues.data = scales.data();
        EvaluationContext context;
        context.avatar = avatar;
        context.skeletonBindings = bindings.data();
        MotionOutput motion;
        motion.m_MotionX.t = float4(1.0f, 0.0f, 2.0f, 0.0f);
        motion.m_MotionX.q = float4(0.0f, 0.6f, 0.0f, 0.8f);
        RootMotionRebaseAll(context, motion, values, *scratch);
    }
    return 0;
}
