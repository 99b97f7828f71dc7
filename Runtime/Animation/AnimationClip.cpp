#include "Runtime/Animation/AnimationClip.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Clip/ValueIdTable.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanCurveTable.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
AnimationClip::LegacyStateRebindHook gLegacyStateHook = nullptr;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr uint32_t kClipAllocatorBlockSize = 4096;

bool IsNotComputed(const std::pair<float, float>& range)
{
    return range.first == kInf && range.second == -kInf;
}

void Widen(std::pair<float, float>& range, float first, float last)
{
    range.first = std::min(range.first, first);
    range.second = std::max(range.second, last);
}
} // namespace

void ClipStateLink::Unlink()
{
    if (next != nullptr)
    {
        previous->next = next;
        next->previous = previous;
    }
    previous = next = nullptr;
}

AnimationClip::AnimationClip(MemoryLabel label)
    : Motion(label), m_ClipAllocator(kClipAllocatorBlockSize), m_SampleRate(60.0f), m_Compressed(false),
      m_UseHighQualityCurve(true), m_WrapMode(0), m_RotationCurves(kMemAnimation), m_PositionCurves(kMemAnimation),
      m_ScaleCurves(kMemAnimation), m_FloatCurves(kMemAnimation), m_PPtrCurves(kMemAnimation),
      m_Events(kMemAnimation), m_Legacy(false), m_MuscleClip(nullptr), m_MuscleClipSize(0),
      m_CachedRange(0.0f, 0.0f)
{
    m_States.previous = m_States.next = &m_States;
}

AnimationClip::~AnimationClip()
{
    // The muscle clip goes with the allocator's blocks; its records hold nothing to free.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.Reset();
    m_States.previous = m_States.next = nullptr;
}

void AnimationClip::CleanupBeforeDelete()
{
    if (gLegacyStateHook != nullptr)
        gLegacyStateHook(nullptr, m_States);
    while (m_States.next != &m_States && m_States.next != nullptr)
        m_States.next->Unlink();
    m_States.previous = m_States.next = &m_States;
    NotifyUsers();
    Super::CleanupBeforeDelete();
}

void AnimationClip::AfterLoad(AfterLoadMode)
{
    NotifyUsers();
    m_CachedRange = std::make_pair(kInf, -kInf);
    if (gLegacyStateHook != nullptr)
        gLegacyStateHook(this, m_States);
}

void AnimationClip::SetName(const char* name)
{
    const std::string old(GetName());
    Super::SetName(name);
    if (old != GetName())
        NotifyUsers();
}

void AnimationClip::SetLegacyStateRebindHook(LegacyStateRebindHook hook)
{
    gLegacyStateHook = hook;
}

std::pair<float, float> AnimationClip::GetTimeRange()
{
    if (!IsNotComputed(m_CachedRange))
        return m_CachedRange;
    std::pair<float, float> range(kInf, -kInf);
    for (const QuaternionCurve& c : m_RotationCurves)
        Widen(range, c.curve.GetRange().first, c.curve.GetRange().second);
    for (const Vector3Curve& c : m_PositionCurves)
        Widen(range, c.curve.GetRange().first, c.curve.GetRange().second);
    for (const Vector3Curve& c : m_ScaleCurves)
        Widen(range, c.curve.GetRange().first, c.curve.GetRange().second);
    for (const FloatCurve& c : m_FloatCurves)
        Widen(range, c.curve.GetRange().first, c.curve.GetRange().second);
    for (const PPtrCurve& c : m_PPtrCurves)
        if (!c.curve.empty())
            Widen(range, c.curve.front().time, c.curve.back().time + 1.0f / m_SampleRate);
    if (!m_Events.empty())
        Widen(range, m_Events.front().time, m_Events.back().time);
    if (IsNotComputed(range))
        range = std::make_pair(0.0f, 1.0f);
    // Keys or events stored out of order (or a negative sample rate) can leave the end before
    // the start; such a clip is given no length rather than a negative one.
    else if (range.first > range.second)
        range.second = range.first;
    m_CachedRange = range;
    return range;
}

void AnimationClip::FireEventsInWindow(float from, float to, Orvex::Component& target, const void* stateInfo,
                                       const void* clipInfo, int inclusiveStart, bool reverse)
{
    if (from == to || m_Events.empty())
        return;
    // The array is addressed by index after every firing: a handler may reload the clip.
    auto fire = [&](size_t i) { FireAnimationEvent(m_Events[i], target, nullptr, stateInfo, clipInfo); };
    auto timeAt = [&](size_t i) { return m_Events[i].time; };
    if (!reverse && from < to)
    {
        for (size_t i = 0; i < m_Events.size(); ++i)
        {
            const float t = timeAt(i);
            if ((from < t && t <= to) || (inclusiveStart == 1 && from <= t && t <= to))
                fire(i);
            if (i < m_Events.size() && timeAt(i) > to)
                break;
        }
    }
    else if (!reverse)
    {
        for (size_t i = 0; i < m_Events.size(); ++i)
            if (timeAt(i) > from)
                fire(i);
        for (size_t i = 0; i < m_Events.size(); ++i)
            if (timeAt(i) < to)
                fire(i);
    }
    else if (from > to)
    {
        for (size_t i = m_Events.size(); i-- > 0;)
        {
            if (i >= m_Events.size())
                continue;
            const float t = timeAt(i);
            if ((to <= t && t < from) || (inclusiveStart == 1 && to <= t && t <= from))
                fire(i);
            if (i < m_Events.size() && timeAt(i) <= to)
                break;
        }
    }
    else
    {
        for (size_t i = m_Events.size(); i-- > 0;)
            if (i < m_Events.size() && timeAt(i) < from)
                fire(i);
        for (size_t i = m_Events.size(); i-- > 0;)
            if (i < m_Events.size() && timeAt(i) > to)
                fire(i);
    }
}

float AnimationClip::GetDuration()
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime : 0.0f;
}

float AnimationClip::GetAverageAngularSpeed()
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_AverageAngularSpeed : 0.0f;
}

Vector3f AnimationClip::GetAverageSpeed()
{
    if (m_MuscleClip == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    const strovan::float4& s = m_MuscleClip->m_AverageSpeed;
    return Vector3f(s.x, s.y, s.z);
}

bool AnimationClip::HasLoopTime()
{
    return m_MuscleClip != nullptr && m_MuscleClip->m_LoopTime;
}

bool AnimationClip::IsHumanoidClip() const
{
    for (const FloatCurve& curve : m_FloatCurves)
    {
        if (curve.classID != 95)
            continue;
        const uint32_t id = NameHashBytes(curve.attribute.c_str(), std::strlen(curve.attribute.c_str()));
        if (HumanCurveIndexFromId(id) > kHumanLastRootCurve)
            return true;
    }
    return false;
}

bool AnimationClip::AnimatesHumanoidMuscles()
{
    return IsHumanoidClip();
}

dynamic_array<int32_t> AnimationClip::CollectClipIDs() const
{
    dynamic_array<int32_t> ids(kMemDynamicArray);
    ids.push_back(GetInstanceID());
    return ids;
}

strovan::animation::ClipMuscleConstant* AnimationClip::GetMuscleClipConstant() const
{
    return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

void AnimationClip::CreateMuscleClip(uint32_t reserveBytes)
{
    if (m_MuscleClip != nullptr)
        return;
    m_ClipAllocator.Reserve(reserveBytes);
    void* memory = m_ClipAllocator.Allocate(sizeof(strovan::animation::ClipMuscleConstant), 16);
    if (memory != nullptr)
        m_MuscleClip = new (memory) strovan::animation::ClipMuscleConstant();
}

void AnimationClip::BuildCompressedRotationCurves(dynamic_array<CompressedAnimationCurve>& out) const
{
    out.resize(m_RotationCurves.size());
    bool warned = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        CompressedAnimationCurve::CompressRotationCurve(out[i], m_RotationCurves[i]);
        const AnimationCurveQuat& curve = m_RotationCurves[i].curve;
        if (!warned && curve.GetKeyCount() > 0 && curve.GetKey(0).time < -0.00001f)
        {
            warned = true;
            const std::string message = std::string("Animation Clip ") + GetName() +
                                        " contains negative time keys. This may cause your animation to look wrong, "
                                        "as negative time keys are not supported in compressed animation clips!";
            DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog, this);
        }
    }
}

void AnimationClip::ExpandCompressedRotationCurves(const dynamic_array<CompressedAnimationCurve>& in)
{
    m_RotationCurves.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        // A record whose counts disagree with its data decodes to no keys.
        CompressedAnimationCurve::DecompressRotationCurve(in[i], m_RotationCurves[i]);
        m_RotationCurves[i].hash = 0;
    }
}

void AnimationClip::AppendBindingsFromMuscleClip()
{
    if (m_MuscleClip == nullptr || m_MuscleClip->m_Clip.IsNull() || m_MuscleClip->m_Clip->m_Binding.IsNull())
        return;
    const strovan::BlobArray<strovan::animation::ValueConstant>& values =
        m_MuscleClip->m_Clip->m_Binding->m_ValueArray;
    const uint32_t positionX = GetValueId(kValueIdPositionX);
    const uint32_t quaternionX = GetValueId(kValueIdQuaternionX);
    const uint32_t scaleX = GetValueId(kValueIdScaleX);
    for (uint32_t i = 0; i < values.count;)
    {
        const strovan::animation::ValueConstant& value = values[i];
        GenericBinding binding;
        if (value.m_TypeID == positionX || value.m_TypeID == quaternionX || value.m_TypeID == scaleX)
        {
            binding.path = value.m_ID;
            binding.attribute = value.m_TypeID == positionX ? 1 : value.m_TypeID == quaternionX ? 2 : 3;
            binding.classID = 4;
            i += value.m_TypeID == quaternionX ? 4 : 3;
        }
        else
        {
            binding.attribute = value.m_ID;
            binding.classID = 95;
            i += 1;
        }
        m_ClipBindingConstant.genericBindings.push_back(binding);
    }
}
