#pragma once
// Evaluates a controller built from tables through the whole runtime, state machines to
// output values and root motion, with clips made from small curve tables. Every record
// lives in one chained allocator, as an Animator's would.
#include <cfloat>
#include <cstring>
#include <vector>
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "tests/Runtime/Animation/Controller/ControllerHarness.h"

namespace controllertest
{
using strovan::float4;
using strovan::xform;

// A piecewise-cubic streamed key: from time on, value = ((c0 d + c1) d + c2) d + c3.
struct StreamedKey
{
    float time;
    uint32_t curve;
    float c0, c1, c2, c3;
};

struct ClipRows
{
    float start = 0.0f;
    float stop = 1.0f;
    bool loop = false;
    bool loopBlend = false;
    std::vector<StreamedKey> streamed; // keys in time order
    uint32_t streamedCurves = 0;
    bool closingFrame = true;
    std::vector<std::vector<float>> dense; // frames of samples
    float denseRate = 1.0f;
    float denseBegin = 0.0f;
    std::vector<float> constants;
    std::vector<std::pair<float, float>> deltas; // start and stop per curve
    int32_t motionCurves = -1; // first curve of MotionT.xyz, MotionQ.xyzw
};

template <class T> void FillBlob(strovan::BlobArray<T>& array, const std::vector<T>& items, strovan::memory::Allocator& a)
{
    array.count = uint32_t(items.size());
    array.data = items.empty() ? nullptr : strovan::memory::NewArray<T>(a, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        array[i] = items[i];
}

inline uint32_t FloatWord(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

inline ClipMuscleConstant* BuildClip(const ClipRows& rows, strovan::memory::Allocator& a)
{
    ClipMuscleConstant* m = strovan::memory::New<ClipMuscleConstant>(a);
    Clip* clip = strovan::memory::New<Clip>(a);
    m->m_Clip = clip;
    m->m_StartTime = rows.start;
    m->m_StopTime = rows.stop;
    m->m_LoopTime = rows.loop;
    m->m_LoopBlend = rows.loopBlend;
    m->m_KeepOriginalPositionY = false;
    std::vector<uint32_t> words;
    for (size_t i = 0; i < rows.streamed.size();)
    {
        const float time = rows.streamed[i].time;
        size_t j = i;
        while (j < rows.streamed.size() && rows.streamed[j].time == time)
            ++j;
        words.push_back(FloatWord(time));
        words.push_back(uint32_t(j - i));
        for (; i < j; ++i)
        {
            const StreamedKey& k = rows.streamed[i];
            words.insert(words.end(), {k.curve, FloatWord(k.c0), FloatWord(k.c1), FloatWord(k.c2), FloatWord(k.c3)});
        }
    }
    if (rows.closingFrame && !rows.streamed.empty())
        words.insert(words.end(), {FloatWord(FLT_MAX), 0u});
    FillBlob(clip->m_StreamedClip.data, words, a);
    clip->m_StreamedClip.curveCount = rows.streamedCurves;
    if (!rows.dense.empty())
    {
        std::vector<float> samples;
        for (const std::vector<float>& frame : rows.dense)
            samples.insert(samples.end(), frame.begin(), frame.end());
        clip->m_DenseClip.m_FrameCount = int32_t(rows.dense.size());
        clip->m_DenseClip.m_CurveCount = uint32_t(rows.dense[0].size());
        clip->m_DenseClip.m_SampleRate = rows.denseRate;
        clip->m_DenseClip.m_BeginTime = rows.denseBegin;
        FillBlob(clip->m_DenseClip.m_SampleArray, samples, a);
    }
    FillBlob(clip->m_ConstantClip.data, rows.constants, a);
    std::vector<ValueDelta> deltas;
    for (const auto& d : rows.deltas)
        deltas.push_back(ValueDelta{d.first, d.second});
    FillBlob(m->m_ValueArrayDelta, deltas, a);
    if (rows.motionCurves >= 0)
        for (int32_t i = 0; i < 7; ++i)
            m->m_IndexArray[i] = rows.motionCurves + i;
    return m;
}

// A looping clip holding the one constant value.
inline ClipRows ConstantRowsForBlob(float value)
{
    ClipRows clip;
    clip.loop = true;
    clip.constants = {value};
    return clip;
}

// A value set of floats (ids 1..n), then positions.
inline ValueArrayConstant* BuildValueSet(uint32_t floats, uint32_t positions, strovan::memory::Allocator& a)
{
    ValueArrayConstant* set = strovan::memory::New<ValueArrayConstant>(a);
    std::vector<ValueConstant> values;
    for (uint32_t i = 0; i < floats; ++i)
        values.push_back(ValueConstant{i + 1, 0, kFloatType, i});
    for (uint32_t i = 0; i < positions; ++i)
        values.push_back(ValueConstant{100 + i, 0, kPositionType, i});
    FillBlob(set->m_ValueArray, values, a);
    return set;
}

// Every runtime record goes through here, so a test sees any allocation an evaluation makes.
class CountingAllocator : public strovan::memory::Allocator
{
public:
    void* Allocate(uint32_t size, uint32_t alignment) override
    {
        ++m_Count;
        return m_Blocks.Allocate(size, alignment);
    }
    void Deallocate(void* pointer) override
    {
        ++m_Count;
        m_Blocks.Deallocate(pointer);
    }
    uint32_t Count() const { return m_Count; }

private:
    strovan::memory::ChainedAllocator m_Blocks{65536};
    uint32_t m_Count = 0;
};

// One clip per leaf (controller-wide leaf order); output float k is bound to curve
// floatCurves[clip][k] (-1: not animated by that clip).
class EvaluationHarness
{
public:
    EvaluationHarness(const ControllerRows& rows, const std::vector<ClipRows>& clips,
                      const std::vector<std::vector<int16_t>>& floatCurves, const std::vector<float>& floatDefaults,
                      bool motionCurves = false, const AvatarConstant* avatar = nullptr)
    {
        using namespace strovan::memory;
        m_Controller = BuildControllerConstant(rows, m_Allocator);
        if (m_Controller == nullptr)
            return;
        m_OutputSet = BuildValueSet(uint32_t(floatDefaults.size()), 0, m_Allocator);
        m_Defaults = CreateValueArray(m_OutputSet, m_Allocator);
        for (size_t i = 0; i < floatDefaults.size(); ++i)
            m_Defaults->m_FloatValues[i] = floatDefaults[i];
        m_ClipSet = AllocControllerClipSet(*m_Controller, uint32_t(clips.size()), m_Allocator);
        m_ClipSet->settings = 4;
        if (motionCurves)
            m_ClipSet->flags |= kClipSetHasMotionCurves;
        for (size_t i = 0; i < clips.size(); ++i)
        {
            ClipSetEntry& entry = m_ClipSet->clips[i];
            entry.clip = BuildClip(clips[i], m_Allocator);
            entry.clipIndex = int32_t(i);
            entry.curveCount = ClipCurveCount(*entry.clip);
            int16_t* indices = NewArray<int16_t>(m_Allocator, floatDefaults.size() + 1);
            for (size_t k = 0; k < floatDefaults.size(); ++k)
                indices[k] = i < floatCurves.size() && k < floatCurves[i].size() ? floatCurves[i][k] : int16_t(-1);
            entry.floatIndices = indices;
        }
        const bool humanoid = IsHumanoidAvatar(avatar);
        // As an Animator: root motion for clips with motion curves and for avatars that move.
        const bool wantMotion = motionCurves || humanoid || HasRootMotionNode(avatar);
        m_Memory = CreateControllerMemory(*m_Controller, m_Allocator, m_OutputSet, wantMotion, humanoid);
        m_Caches = AllocClipCaches(*m_ClipSet, false, m_Allocator);
        m_Scratch = AllocControllerScratch(*m_Controller, *m_ClipSet, m_Allocator, m_OutputSet, wantMotion, humanoid);
        m_AvatarMemory = New<AvatarMemory>(m_Allocator);
        m_AvatarScratch = AllocAvatarScratch(avatar, m_Allocator);
        m_Result = AllocAvatarResult(avatar, m_OutputSet, wantMotion, m_Allocator);
        m_Input = AllocAvatarFrameInput(m_Allocator);
        if (!Ready())
            return;
        m_AvatarMemory->m_ControllerMemory = m_Memory;
        m_AvatarScratch->controllerScratch = m_Scratch;
        m_Input->layerJumps = m_Scratch->layerJumps;
        CopyBoundDefaults(*m_Defaults, *m_Result, *m_Memory);
        m_Context.valueSet = m_OutputSet;
        m_Context.defaultValues = m_Defaults;
        m_Context.controller = m_Controller;
        m_Context.clipSet = m_ClipSet;
        m_Context.avatar = avatar != nullptr ? avatar : &m_Avatar;
        m_Context.layerRootMotion = m_LayerRootMotion;
    }

    bool Ready() const
    {
        return m_Controller && m_ClipSet && m_Memory && m_Caches && m_Scratch && m_AvatarMemory && m_AvatarScratch &&
               m_Result && m_Input;
    }

    void Step(float deltaTime)
    {
        EvaluateStateMachines(deltaTime, m_Memory, *m_Scratch, m_Controller, m_ClipSet);
        m_Input->deltaTime = deltaTime;
        EvaluateController(m_Context, *m_Input, *m_Result, *m_AvatarMemory, *m_AvatarScratch, *m_Caches);
    }

    float Float(uint32_t i) const { return m_Result->values->m_FloatValues[i]; }
    ValueArray& Output() { return *m_Result->values; }
    ValueArray& Parameters() { return *m_Memory->m_Values; }
    MotionOutput& Motion() { return *m_Result->motion; }
    ControllerScratch& Scratch() { return *m_Scratch; }
    ControllerMemory& Memory() { return *m_Memory; }
    StateMachineScratch& MachineOutput(uint32_t i = 0) { return m_Scratch->stateMachineScratch[i]; }
    ControllerClipSet& ClipSet() { return *m_ClipSet; }
    ClipCacheSet& Caches() { return *m_Caches; }
    AvatarFrameInput& Input() { return *m_Input; }
    EvaluationContext& Context() { return m_Context; }
    ValueArrayConstant& OutputSet() { return *m_OutputSet; }
    CountingAllocator& Allocator() { return m_Allocator; }
    AvatarMemory& Avatar() { return *m_AvatarMemory; }
    AvatarScratch& AvatarScratchRecord() { return *m_AvatarScratch; }
    AvatarResult& Result() { return *m_Result; }
    const ControllerConstant& Controller() const { return *m_Controller; }

private:
    CountingAllocator m_Allocator;
    AvatarConstant m_Avatar;
    ControllerConstant* m_Controller = nullptr;
    ValueArrayConstant* m_OutputSet = nullptr;
    ValueArray* m_Defaults = nullptr;
    ControllerClipSet* m_ClipSet = nullptr;
    ControllerMemory* m_Memory = nullptr;
    ClipCacheSet* m_Caches = nullptr;
    ControllerScratch* m_Scratch = nullptr;
    AvatarMemory* m_AvatarMemory = nullptr;
    AvatarScratch* m_AvatarScratch = nullptr;
    AvatarResult* m_Result = nullptr;
    AvatarFrameInput* m_Input = nullptr;
    EvaluationContext m_Context;
    bool m_LayerRootMotion[8] = {true, true, true, true, true, true, true, true};
};
} // namespace controllertest
