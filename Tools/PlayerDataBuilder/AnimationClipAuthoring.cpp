#include "Tools/PlayerDataBuilder/AnimationClipAuthoring.h"
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Core/BaseClasses/Object.h"

namespace
{
constexpr uint16_t kTransformClass = 4;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The sampled frames live until the builder ends: a clip made here is written, then
// destroyed without touching them.
strovan::memory::ChainedAllocator& FrameBlocks()
{
    static std::deque<strovan::memory::ChainedAllocator> blocks;
    blocks.emplace_back(4096);
    return blocks.back();
}

size_t CurveWidth(const AnimationCurveSource& curve)
{
    return curve.property == AnimationCurveSource::kRotation ? 4 : 3;
}
} // namespace

void SampleAnimationCurve(const AnimationCurveSource& curve, float time, float* values)
{
    const std::vector<std::vector<float>>& keys = curve.keys;
    size_t next = 0;
    while (next < keys.size() && keys[next][0] < time)
        ++next;
    const std::vector<float>& after = keys[next < keys.size() ? next : keys.size() - 1];
    const std::vector<float>& before = keys[next > 0 ? next - 1 : 0];
    const float span = after[0] - before[0];
    const float t = span > 0.0f ? (time - before[0]) / span : 0.0f;
    float mixed[3];
    for (size_t i = 1; i < before.size(); ++i)
        mixed[i - 1] = before[i] + (after[i] - before[i]) * t;
    if (curve.property == AnimationCurveSource::kRotation)
    {
        const float half = mixed[0] * kDegreesToRadians * 0.5f;
        values[0] = 0.0f;
        values[1] = 0.0f;
        values[2] = std::sin(half);
        values[3] = std::cos(half);
        return;
    }
    for (size_t i = 0; i < 3; ++i)
        values[i] = mixed[i];
}

Object* MakeAnimationClip(const std::string& name, const AnimationSource& source, std::string& error)
{
    const AnimationClipSource& form = source.clip;
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
    if (clip == nullptr)
    {
        error = source.file + ": the clip cannot be made";
        return nullptr;
    }
    clip->Reset();
    clip->SetName(name.c_str());
    clip->SetSampleRate(form.sampleRate);
    clip->SetWrapMode(form.loop ? AnimationClip::kWrapLoop : AnimationClip::kWrapDefault);
    strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    strovan::memory::ChainedAllocator& blocks = FrameBlocks();
    auto* samples = strovan::memory::New<strovan::animation::Clip>(blocks);
    if (muscle == nullptr || samples == nullptr)
    {
        DestroySingleObject(clip);
        error = source.file + ": the clip cannot be made";
        return nullptr;
    }
    muscle->m_Clip = samples;
    muscle->m_StartTime = 0.0f;
    muscle->m_StopTime = form.length;
    muscle->m_LoopTime = form.loop;
    InitializeNameHashTable();
    uint32_t curveCount = 0;
    for (const AnimationCurveSource& curve : form.curves)
    {
        curveCount += uint32_t(CurveWidth(curve));
        GenericBinding binding;
        binding.path = curve.path.empty() ? 0 : NameHashBytes(curve.path.data(), curve.path.size());
        binding.attribute = uint32_t(curve.property);
        binding.classID = kTransformClass;
        clip->GetBindingConstant().genericBindings.push_back(binding);
    }
    if (curveCount != 0)
    {
        // Frames at every 1 / rate seconds and one at the end.
        const int32_t frames = int32_t(std::ceil(form.length * form.sampleRate - 1e-4f)) + 1;
        float* values = strovan::memory::NewArray<float>(blocks, size_t(frames) * curveCount);
        if (values == nullptr)
        {
            DestroySingleObject(clip);
            error = source.file + ": the clip's frames do not fit";
            return nullptr;
        }
        for (int32_t f = 0; f < frames; ++f)
        {
            const float time = float(f) / form.sampleRate;
            float* at = values + size_t(f) * curveCount;
            for (const AnimationCurveSource& curve : form.curves)
            {
                SampleAnimationCurve(curve, time, at);
                at += CurveWidth(curve);
            }
        }
        strovan::animation::DenseClip& dense = samples->m_DenseClip;
        dense.m_FrameCount = frames;
        dense.m_CurveCount = curveCount;
        dense.m_SampleRate = form.sampleRate;
        dense.m_BeginTime = 0.0f;
        dense.m_SampleArray.data = values;
        dense.m_SampleArray.count = uint32_t(size_t(frames) * curveCount);
    }
    std::vector<AnimationEventSource> events = form.events;
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEventSource& a, const AnimationEventSource& b) { return a.time < b.time; });
    for (const AnimationEventSource& source : events)
    {
        AnimationEvent event;
        event.time = source.time;
        event.functionName = source.function;
        event.data = source.data;
        event.floatParameter = source.floatParameter;
        event.intParameter = source.intParameter;
        clip->GetEvents().push_back(event);
    }
    clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
    return clip;
}
