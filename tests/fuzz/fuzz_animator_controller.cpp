// Stored compiled controllers through the read passes. The first byte picks the pass (bits
// 0-1: native, byte-swapped, layout-tolerant over the record's own tree); the rest is the
// controller's stored data.
// Invariants: reads never leave the data; a controller the load checks accept evaluates
// (with every bool parameter set, so transitions fire), state machines and then its layers
// blended into the output, without leaving its records; one written back reads back to the
// same bytes.
#include <algorithm>
#include <cstdint>
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/ControllerValidation.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Setup();
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = ReadStoredRecordPass<ControllerConstant>(data[0] & 3, data + 1, size - 1, allocator);
    if (controller == nullptr || !ValidateControllerConstant(*controller))
        return 0;

    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    controller->Transfer(writer);
    memory::ChainedAllocator second(4096);
    ControllerConstant* back = ReadStoredRecordPass<ControllerConstant>(0, out.data(), out.size(), second);
    FuzzCheck(back != nullptr, "a written controller reads back");
    dynamic_array<uint8_t> again;
    StreamWriteTransfer rewriter(again, 0);
    back->Transfer(rewriter);
    FuzzCheck(again.size() == out.size() && std::equal(out.begin(), out.end(), again.begin()),
              "a written controller reads back to the same bytes");

    // Clips of one second for every leaf any state names.
    uint32_t clipCount = 0;
    for (const PointerSlot<StateMachineConstant>& machine : controller->m_StateMachineArray)
        for (const PointerSlot<StateConstant>& state : machine->m_StateConstantArray)
            for (uint32_t k = 0; k < state->m_BlendTreeConstantIndexArray.count; ++k)
            {
                const LeafInfoConstant& info = *state->GetLeafInfo(k);
                const uint64_t end = uint64_t(info.m_IndexOffset) + info.m_IDArray.count;
                if (end > clipCount && end < 4096)
                    clipCount = uint32_t(end);
            }
    // One constant curve per clip, bound to the one output float; root motion curves so the
    // motion blending runs too.
    static ClipMuscleConstant clip;
    static Clip clipCurves;
    static float constants[7] = {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    static bool clipMade = false;
    if (!clipMade)
    {
        clipMade = true;
        clipCurves.m_ConstantClip.data.count = 7;
        clipCurves.m_ConstantClip.data.data = constants;
        clip.m_Clip = &clipCurves;
        for (int32_t i = 0; i < 7; ++i)
            clip.m_IndexArray[i] = i;
    }
    static const int16_t floatBinding[] = {0};
    static ValueConstant outputValue{1, 0, kFloatType, 0};
    static ValueArrayConstant outputSet;
    outputSet.m_ValueArray.count = 1;
    outputSet.m_ValueArray.data = &outputValue;
    ControllerClipSet* clips = AllocControllerClipSet(*controller, clipCount, allocator);
    ControllerMemory* memory = CreateControllerMemory(*controller, allocator, &outputSet, true);
    if (clips == nullptr || memory == nullptr)
        return 0;
    clips->settings = 4;
    clips->flags = kClipSetHasMotionCurves;
    for (uint32_t i = 0; i < clipCount; ++i)
    {
        clips->clips[i].clip = &clip;
        clips->clips[i].clipIndex = int32_t(i);
        clips->clips[i].floatIndices = floatBinding;
    }
    ControllerScratch* scratch = AllocControllerScratch(*controller, *clips, allocator, &outputSet, true);
    ClipCacheSet* caches = AllocClipCaches(*clips, false, allocator);
    AvatarMemory* avatarMemory = strovan::memory::New<AvatarMemory>(allocator);
    AvatarScratch* avatarScratch = AllocAvatarScratch(nullptr, allocator);
    AvatarResult* result = AllocAvatarResult(nullptr, &outputSet, true, allocator);
    AvatarFrameInput* input = AllocAvatarFrameInput(allocator);
    ValueArray* defaults = CreateValueArray(&outputSet, allocator);
    if (scratch == nullptr || caches == nullptr || avatarMemory == nullptr || avatarScratch == nullptr ||
        result == nullptr || input == nullptr || defaults == nullptr)
        return 0;
    avatarMemory->m_ControllerMemory = memory;
    avatarScratch->controllerScratch = scratch;
    const bool layerRootMotion[] = {true, false, true, false};
    EvaluationContext context;
    context.valueSet = &outputSet;
    context.defaultValues = defaults;
    context.controller = controller;
    context.clipSet = clips;
    context.layerRootMotion = controller->m_LayerArray.count <= 4 ? layerRootMotion : nullptr;
    for (bool& value : memory->m_Values->m_BoolValues)
        value = true;
    for (int step = 0; step < 4; ++step)
    {
        EvaluateStateMachines(0.3f, memory, *scratch, controller, clips);
        input->deltaTime = 0.3f;
        EvaluateController(context, *input, *result, *avatarMemory, *avatarScratch, *caches);
        FuzzCheck(scratch->leafStateCount <= scratch->leafStateCapacity, "leaf records stay in their array");
    }
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
    {
        const StateMachineMemory& m = memory->GetStateMachine(i);
        const uint32_t states = controller->m_StateMachineArray[i]->m_StateConstantArray.count;
        FuzzCheck(states == 0 || m.m_CurrentStateIndex < states, "the current state exists");
    }
    return 0;
}
