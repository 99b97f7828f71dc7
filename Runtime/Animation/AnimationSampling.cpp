// The component's update: advance the states, retire finished clones, start queued clips,
// give stopped states one last sample, and sample: bind, sort, cache and blend.
#include <algorithm>
#include <cstring>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBlending.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"

namespace
{
constexpr float kThreshold = AnimationState::kWeightThreshold;

bool Samples(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kThreshold;
}

// The record keeps the hash, so rebinding many states does not hash its strings again.
CurveKey MakeKey(const std::string& path, int classID, const char* attribute, const Object* script,
                 uint32_t& cachedHash)
{
    CurveKey key;
    key.path = path.c_str();
    key.classID = classID;
    key.attribute = attribute;
    key.script = script;
    key.hash = cachedHash;
    if (key.hash == 0)
    {
        HashCurveKey(key);
        cachedHash = key.hash;
    }
    return key;
}

// Calls visit(key, curve) for every curve of the clip, in binding order.
template <class Visit> void ForEachClipCurve(AnimationClip& clip, Visit visit)
{
    for (QuaternionCurve& c : clip.GetRotationCurves())
        visit(MakeKey(c.path, ClassID(Transform), "m_LocalRotation", nullptr, c.hash), &c.curve,
              c.curve.GetKeyCount());
    for (Vector3Curve& c : clip.GetPositionCurves())
        visit(MakeKey(c.path, ClassID(Transform), "m_LocalPosition", nullptr, c.hash), &c.curve,
              c.curve.GetKeyCount());
    for (Vector3Curve& c : clip.GetScaleCurves())
        visit(MakeKey(c.path, ClassID(Transform), "m_LocalScale", nullptr, c.hash), &c.curve, c.curve.GetKeyCount());
    for (FloatCurve& c : clip.GetFloatCurves())
        visit(MakeKey(c.path, c.classID, c.attribute.c_str(), c.script.Get(), c.hash), &c.curve,
              c.curve.GetKeyCount());
}

// Highest layer first; within a layer by name, descending bytes.
bool StateOrder(const AnimationState* a, const AnimationState* b)
{
    if (a->GetLayer() != b->GetLayer())
        return a->GetLayer() > b->GetLayer();
    return a->GetName() > b->GetName();
}
} // namespace

void Animation::SyncLayerTime(int layer)
{
    float total = 0.0f, speed = 0.0f, time = 0.0f;
    for (AnimationState* state : m_States)
    {
        // A state of zero length takes no part: nothing to divide by.
        if (!state->IsEnabled() || state->GetLayer() != layer || !(state->GetLength() > 0.0f))
            continue;
        const float w = std::max(0.0f, state->GetWeight());
        total += w;
        speed += w * state->GetSpeed() / state->GetLength();
        time += w * float(state->GetTime()) / state->GetLength();
    }
    if (!(total > kThreshold))
        return;
    for (AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || state->GetLayer() != layer || !(state->GetLength() > 0.0f))
            continue;
        state->SetSyncedSpeed(speed / total * state->GetLength());
        state->SetTime(time / total * state->GetLength());
    }
}

void Animation::UpdateAnimation(double time)
{
    for (int layer : m_SyncedLayers)
        SyncLayerTime(layer);
    bool needsSample = false;
    std::vector<AnimationState*> stopped;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->IsEnabled() && state->UpdateAnimationState(time, *this) &&
            !state->HasFlag(AnimationState::kDestroy))
            stopped.push_back(state);
        if (Samples(*state))
            needsSample = true;
        m_Dirty |= state->TakeRebindMask();
        if (state->HasFlag(AnimationState::kDestroy))
        {
            stopped.erase(std::remove(stopped.begin(), stopped.end(), state), stopped.end());
            DestroyState(i);
            m_Dirty |= kResortStates;
            m_ActiveStateCount = 0;
            continue;
        }
        ++i;
    }
    UpdateQueuedAnimations(needsSample);
    if (!stopped.empty())
    {
        for (AnimationState* state : stopped)
            state->BeginFinalSample();
        needsSample = true;
    }
    else if (!needsSample)
        return;
    SampleInternal();
    for (AnimationState* state : stopped)
        state->EndFinalSample();
}

void Animation::Sample()
{
    bool needsSample = false;
    for (AnimationState* state : m_States)
    {
        if (Samples(*state))
            needsSample = true;
        m_Dirty |= state->TakeRebindMask();
    }
    if (needsSample)
        SampleInternal();
}

void Animation::SampleInternal()
{
    // Curves of one target are bound side by side: each run of them is checked once.
    const CurveTarget* checked = nullptr;
    for (const CurveTarget& target : m_BoundCurves)
    {
        if (target.targetInstanceID == 0)
            continue;
        if (checked != nullptr && checked->targetInstanceID == target.targetInstanceID &&
            checked->target == target.target)
            continue;
        if (Object::IDToPointer(target.targetInstanceID) != target.target)
        {
            FreeBoundCurves();
            m_Dirty |= kRebuildBoundCurves;
            break;
        }
        checked = &target;
    }
    if ((m_Dirty & kRebuildBoundCurves) != 0)
        BuildBoundCurves();
    if ((m_Dirty & kResortStates) != 0)
    {
        SortStates();
        m_ActiveStateCount = 0;
        m_Dirty &= ~uint32_t(kResortStates);
    }
    if (m_BoundCurves.empty())
        return;
    if (UpdateActiveStateCache())
    {
        if (m_ActiveStateCount > 0)
            BlendCachedStates(m_ActiveStateCache, size_t(m_ActiveStateCount), m_BoundCurves);
    }
    else
        BlendAllStates(m_States.data(), m_States.size(), m_BoundCurves);
    BlendAdditiveStates(m_States.data(), m_States.size(), m_BoundCurves);
    SendTransformChanged();
}

void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), &StateOrder);
}

void Animation::BuildBoundCurves()
{
    CurveKeyTable table(1024);
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    if (root != nullptr)
    {
        // The keys point into the clips' records, which outlive the pass.
        for (AnimationState* state : m_States)
            if (AnimationClip* clip = state->GetClip())
                ForEachClipCurve(*clip, [&](const CurveKey& key, void*, int) { table.Add(key); });
        BindAllCurves(table, *root, m_BoundCurves, m_AnimatedTransforms, m_TransformMask);
        for (AnimationState* state : m_States)
        {
            state->AllocateCurves(m_BoundCurves.size());
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            void** slots = state->GetCurves();
            ForEachClipCurve(*clip, [&](const CurveKey& key, void* curve, int keyCount) {
                if (keyCount == 0)
                    return;
                const int32_t index = table.Find(key);
                if (index < 0)
                    return;
                const CurveTarget& target = m_BoundCurves[size_t(index)];
                const uint32_t kind = GetBindKind(target.bindType);
                if (state->HasMixingTransforms() && kind >= kBindTransformPosition && kind <= kBindTransformScale &&
                    !state->ShouldMixTransform(*static_cast<Transform*>(target.target)))
                    return;
                slots[index] = curve;
            });
        }
    }
    m_ActiveStateCount = 0;
    m_Dirty &= ~uint32_t(kRebuildBoundCurves);
}

bool Animation::UpdateActiveStateCache()
{
    int k = 0;
    bool changed = false;
    size_t i = 0;
    for (; i < m_States.size() && k < kMaxCachedStates; ++i)
    {
        AnimationState* state = m_States[i];
        if (Samples(*state) && state->GetBlendMode() == 0)
        {
            if (m_ActiveStateCache[k] != state)
                changed = true;
            m_ActiveStateCache[k++] = state;
        }
    }
    if (k == kMaxCachedStates && i < m_States.size())
        return false;
    if (!changed && k == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = k;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        uint32_t mask = 0;
        for (int n = 0; n < k; ++n)
            if (m_ActiveStateCache[n]->GetCurves() != nullptr && m_ActiveStateCache[n]->GetCurves()[c] != nullptr)
                mask |= 1u << n;
        m_BoundCurves[c].activeStateMask = mask;
    }
    return true;
}

void Animation::SendTransformChanged()
{
    const int mask = int(m_TransformMask) | (m_AnimatePhysics ? kTransformChangeAnimated : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}
