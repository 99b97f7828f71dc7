#include "Runtime/Animation/AnimationBlending.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Transform/Transform.h"

namespace
{
constexpr float kThreshold = AnimationState::kWeightThreshold;
constexpr float kQuaternionFloor = 0.00001f;

// Scratch words per state: on the stack for the usual few states, on the heap beyond.
template <class T> class Scratch
{
public:
    explicit Scratch(size_t count) : m_Data(count <= kInline ? m_Inline : (m_Heap.resize(count), m_Heap.data())) {}
    T& operator[](size_t i) { return m_Data[i]; }
    T* data() { return m_Data; }

private:
    static constexpr size_t kInline = 64;
    T m_Inline[kInline];
    std::vector<T> m_Heap;
    T* m_Data;
};

// Weights from raw weights and participation, grouped by layer as the list changes layer.
template <class TakesPart>
void GroupWeights(AnimationState* const* states, size_t count, TakesPart takesPart, float* weights)
{
    Scratch<int> group(count);
    Scratch<float> sums(count + 1);
    Scratch<uint8_t> part(count);
    int g = 0;
    sums[0] = 0.0f;
    int previousLayer = count > 0 ? states[0]->GetLayer() : 0;
    for (size_t i = 0; i < count; ++i)
    {
        const int layer = states[i]->GetLayer();
        part[i] = takesPart(i) ? 1 : 0;
        group[i] = 0;
        if (part[i] != 0)
        {
            if (layer != previousLayer)
                sums[size_t(++g)] = 0.0f;
            sums[size_t(g)] += states[i]->GetWeight();
            group[i] = g;
            weights[i] = states[i]->GetWeight();
        }
        else
            weights[i] = 0.0f;
        previousLayer = layer;
    }
    float remaining = 1.0f;
    for (int k = 0; k <= g; ++k)
    {
        const float sum = sums[size_t(k)];
        sums[size_t(k)] = remaining / std::max(1.0f, sum);
        remaining = std::max(0.0f, remaining * (1.0f - sum));
    }
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        weights[i] = part[i] != 0 ? sums[size_t(group[i])] * weights[i] : 0.0f;
        total += weights[i];
    }
    const float scale = total > kThreshold ? 1.0f / total : 0.0f;
    for (size_t i = 0; i < count; ++i)
        weights[i] *= scale;
}

bool IsBlendState(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kThreshold &&
           state.GetBlendMode() == 0;
}

Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    return length < kQuaternionFloor ? Quaternionf(0.0f, 0.0f, 0.0f, 1.0f) : q * (1.0f / length);
}

// Tells each run of field curves on one object's data that it changed, once per run.
struct FieldNotifier
{
    Object* last = nullptr;
    void Touch(Object* target)
    {
        if (target != last && last != nullptr)
            last->AfterLoad(AfterLoadMode::Default);
        last = target;
    }
    ~FieldNotifier()
    {
        if (last != nullptr)
            last->AfterLoad(AfterLoadMode::Default);
    }
};

// Blends one target from the contributing states (weights[i] > 0 or forced).
template <class Contributes>
void BlendTarget(CurveTarget& target, size_t curveIndex, AnimationState* const* states, size_t count,
                 const float* weights, Contributes contributes, bool alwaysWrite, FieldNotifier& fields)
{
    const uint32_t kind = GetBindKind(target.bindType);
    if (kind == kUnbound)
        return;
    bool any = false;
    if (kind == kBindTransformPosition || kind == kBindTransformScale)
    {
        Vector3f v(0.0f, 0.0f, 0.0f);
        for (size_t s = 0; s < count; ++s)
        {
            if (!contributes(s))
                continue;
            auto* curve = static_cast<AnimationCurveVec3*>(states[s]->GetCurves()[curveIndex]);
            v = v + curve->EvaluateClamp(states[s]->GetWrappedTime()) * weights[s];
            any = true;
        }
        if (!any && !alwaysWrite)
            return;
        *static_cast<Vector3f*>(target.targetPtr) = v;
        if (kind == kBindTransformScale)
            static_cast<Transform*>(target.target)->UpdateScaleKind();
    }
    else if (kind == kBindTransformRotation)
    {
        Quaternionf a(0.0f, 0.0f, 0.0f, 0.0f);
        for (size_t s = 0; s < count; ++s)
        {
            if (!contributes(s))
                continue;
            auto* curve = static_cast<AnimationCurveQuat*>(states[s]->GetCurves()[curveIndex]);
            const Quaternionf q = curve->EvaluateClamp(states[s]->GetWrappedTime());
            const float w = weights[s];
            if (Dot(a, q) < 0.0f)
                a = Quaternionf(a.x - w * q.x, a.y - w * q.y, a.z - w * q.z, a.w - w * q.w);
            else
                a = Quaternionf(a.x + w * q.x, a.y + w * q.y, a.z + w * q.z, a.w + w * q.w);
            any = true;
        }
        if (!any && !alwaysWrite)
            return;
        *static_cast<Quaternionf*>(target.targetPtr) = NormalizedOrIdentity(a);
    }
    else
    {
        float v = 0.0f;
        for (size_t s = 0; s < count; ++s)
        {
            if (!contributes(s))
                continue;
            auto* curve = static_cast<AnimationCurve*>(states[s]->GetCurves()[curveIndex]);
            v += curve->Evaluate(states[s]->GetWrappedTime()) * weights[s];
            any = true;
        }
        if (!any && !alwaysWrite)
            return;
        if (kind == kBindFloat || kind == kBindBool)
            fields.Touch(target.target);
        SetBoundFloat(target, v);
    }
}
} // namespace

void CalculateWeights(AnimationState* const* states, size_t count, size_t curveIndex, float* weights)
{
    GroupWeights(states, count, [&](size_t i) {
        return IsBlendState(*states[i]) && states[i]->GetCurves() != nullptr &&
               states[i]->GetCurves()[curveIndex] != nullptr;
    }, weights);
}

void CalculateWeightsFromMask(AnimationState* const* cache, size_t count, uint32_t mask, float* weights)
{
    GroupWeights(cache, count, [&](size_t i) { return (mask & (1u << i)) != 0; }, weights);
}

void BlendAllStates(AnimationState* const* states, size_t count, dynamic_array<CurveTarget>& targets)
{
    Scratch<float> weights(count);
    FieldNotifier fields;
    for (size_t c = 0; c < targets.size(); ++c)
    {
        CalculateWeights(states, count, c, weights.data());
        auto contributes = [&](size_t s) {
            return states[s]->GetCurves() != nullptr && states[s]->GetCurves()[c] != nullptr && weights[s] > kThreshold;
        };
        BlendTarget(targets[c], c, states, count, weights.data(), contributes, false, fields);
    }
}

void BlendCachedStates(AnimationState* const* cache, size_t count, dynamic_array<CurveTarget>& targets)
{
    if (count == 0 || targets.empty())
        return;
    Scratch<float> weights(count);
    uint32_t weightsMask = targets[0].activeStateMask;
    CalculateWeightsFromMask(cache, count, weightsMask, weights.data());
    FieldNotifier fields;
    for (size_t c = 0; c < targets.size(); ++c)
    {
        const uint32_t mask = targets[c].activeStateMask;
        if (mask != weightsMask)
        {
            weightsMask = mask;
            CalculateWeightsFromMask(cache, count, mask, weights.data());
        }
        if (mask == 0)
            continue;
        auto contributes = [&](size_t s) { return (mask & (1u << s)) != 0; };
        BlendTarget(targets[c], c, cache, count, weights.data(), contributes, true, fields);
    }
}

void BlendAdditiveStates(AnimationState* const* states, size_t count, dynamic_array<CurveTarget>& targets)
{
    Scratch<AnimationState*> additiveStates(count);
    size_t additiveCount = 0;
    for (size_t i = 0; i < count; ++i)
        if (states[i]->GetBlendMode() == 1 && states[i]->GetClip() != nullptr && states[i]->IsEnabled() &&
            states[i]->GetWeight() > kThreshold)
            additiveStates[additiveCount++] = states[i];
    if (additiveCount == 0 || targets.empty())
        return;
    for (size_t c = 0; c < targets.size(); ++c)
    {
        CurveTarget& target = targets[c];
        const uint32_t kind = GetBindKind(target.bindType);
        if (kind != kBindTransformPosition && kind != kBindTransformRotation && kind != kBindTransformScale)
            continue;
        bool any = false;
        if (kind == kBindTransformRotation)
        {
            Quaternionf v = *static_cast<Quaternionf*>(target.targetPtr);
            for (size_t a = 0; a < additiveCount; ++a)
            {
                AnimationState* state = additiveStates[a];
                auto* curve = state->GetCurves() != nullptr ? static_cast<AnimationCurveQuat*>(state->GetCurves()[c])
                                                            : nullptr;
                if (curve == nullptr || curve->GetKeyCount() == 0)
                    continue;
                const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                Quaternionf d = Conjugate(curve->GetKey(0).value) * curve->EvaluateClamp(state->GetWrappedTime());
                if (d.w < 0.0f)
                    d = Quaternionf(-d.x, -d.y, -d.z, -d.w);
                const Quaternionf e = NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, 1.0f + w * (d.w - 1.0f)));
                v = v * e;
                any = true;
            }
            if (any)
                *static_cast<Quaternionf*>(target.targetPtr) = NormalizedOrIdentity(v);
        }
        else
        {
            Vector3f v = *static_cast<Vector3f*>(target.targetPtr);
            for (size_t a = 0; a < additiveCount; ++a)
            {
                AnimationState* state = additiveStates[a];
                auto* curve = state->GetCurves() != nullptr ? static_cast<AnimationCurveVec3*>(state->GetCurves()[c])
                                                            : nullptr;
                if (curve == nullptr || curve->GetKeyCount() == 0)
                    continue;
                const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                v = v + (curve->EvaluateClamp(state->GetWrappedTime()) - curve->GetKey(0).value) * w;
                any = true;
            }
            if (any)
            {
                *static_cast<Vector3f*>(target.targetPtr) = v;
                if (kind == kBindTransformScale)
                    static_cast<Transform*>(target.target)->UpdateScaleKind();
            }
        }
    }
}
