#include "Runtime/Animation/Animation.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/TimeManager.h"

void Animation::ListNode::Unlink()
{
    if (next != nullptr)
    {
        previous->next = next;
        next->previous = previous;
    }
    previous = next = nullptr;
}

Animation::Animation(MemoryLabel label)
    : Behaviour(label), m_WrapMode(0), m_PlayAutomatically(true), m_AnimatePhysics(false), m_Visible(false),
      m_CullingType(kCullingAlwaysAnimate), m_TransformMask(0), m_BoundCurves(label), m_ActiveStateCache(),
      m_ActiveStateCount(0), m_Dirty(0)
{
    m_ListNode.owner = this;
}

Animation::~Animation()
{
    ClearCullingRenderers();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    FreeBoundCurves();
}

void Animation::CleanupBeforeDelete()
{
    m_ListNode.Unlink();
    // Removes events from the renderers, which only the main thread may edit; the destructor
    // may run on the batch-delete worker.
    ClearCullingRenderers();
    Super::CleanupBeforeDelete();
}

void Animation::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    ClearCullingRenderers();
    if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        SetupCulling();
    const int bits = int(mode);
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (m_PlayAutomatically && (bits & (0x1 | 0x4 | 0x8)) != 0 && gameObject != nullptr &&
        gameObject->IsActiveInHierarchy() && ::IsPlaying())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(Orvex::DeactivateOperation operation)
{
    Super::Deactivate(operation);
    StopAll();
    if (!m_BoundCurves.empty())
    {
        FreeBoundCurves();
        m_Dirty |= kRebuildBoundCurves;
    }
}

void Animation::FreeBoundCurves()
{
    m_BoundCurves.clear();
}

void Animation::SetAnimatePhysics(bool on)
{
    m_AnimatePhysics = on;
    if (m_ListNode.IsInList())
        RegisterInManagers();
}

void Animation::SetCullingType(int type)
{
    m_CullingType = type == 2 || type == 3 ? kCullingBasedOnRenderers : type;
    if (m_CullingType == kCullingBasedOnRenderers)
        SetupCulling();
    else
    {
        ClearCullingRenderers();
        RegisterInManagers();
    }
}

// Playing.

void Animation::BuildAnimationStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    const double now = GetTimeManager().GetCurTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        if (!clip->IsLegacy())
        {
            const std::string message = std::string("The AnimationClip '") + clip->GetName() +
                                        "' used by the Animation component '" + GetName() +
                                        "' must be marked as Legacy.";
            WarningStringObject(message.c_str(), clip);
            continue;
        }
        AnimationState* state = new AnimationState();
        m_States.push_back(state);
        state->Init(clip->GetName(), clip, now, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode, false);
    }
    if (m_CullingType == kCullingBasedOnRenderers)
        SetupCulling();
    m_Dirty |= kRebuildBoundCurves;
    RegisterInManagers();
}

AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateByClip(const AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

bool Animation::IsPlaying(const std::string& name)
{
    BuildAnimationStates();
    if (AnimationState* state = GetState(name))
        if (state->IsEnabled())
            return true;
    for (AnimationState* state : m_States)
        if (state->HasFlag(AnimationState::kClone) && state->GetParentName() == name && state->IsEnabled())
            return true;
    return false;
}

bool Animation::IsPlayingAny() const
{
    for (const AnimationState* state : m_States)
        if (state->IsEnabled())
            return true;
    return false;
}

int Animation::GetStateCount()
{
    BuildAnimationStates();
    return int(m_States.size());
}

AnimationState* Animation::GetStateAt(int index)
{
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[size_t(index)] : nullptr;
}

bool Animation::Play(const std::string& name, int playMode)
{
    if (playMode == kQueue)
        QueueCrossFade(name, 0.0f, 0, kStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

void Animation::PlayState(AnimationState* state, int playMode)
{
    if (playMode == kQueue)
        QueueCrossFadeState(state, 0.0f, 0, kStopSameLayer);
    else
        CrossFadeState(state, 0.0f, playMode, true);
}

bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    AnimationState* state = GetStateByClip(clip);
    if (state == nullptr)
    {
        LogString("Default clip could not be found in attached animations list.");
        return false;
    }
    PlayState(state, playMode);
    return true;
}

namespace
{
void ReportNotFound(const std::string& name, const Object* context)
{
    const std::string message = "The animation state " + name +
                                " could not be played because it couldn't be found!\nPlease attach an animation "
                                "clip with the name '" +
                                name + "' or call this function only for existing animations.";
    ErrorStringObject(message.c_str(), context);
}

void ReportNotAttached(const std::string& name, const Object* context)
{
    const std::string message = "The animation state " + name +
                                " could not be played because it is not attached to the animation component!\nYou "
                                "have to provide an animation state that is attached to the same animation component.";
    ErrorStringObject(message.c_str(), context);
}
} // namespace

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, this);
        return;
    }
    CrossFadeState(state, fadeLength, playMode, true);
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, this);
        return nullptr;
    }
    return QueueCrossFadeState(state, fadeLength, queueMode, playMode);
}

void Animation::CrossFadeState(AnimationState* target, float fadeLength, int playMode, bool clearQueue)
{
    BuildAnimationStates();
    const bool allLayers = (playMode & kStopAll) != 0;
    const int layer = target != nullptr ? target->GetLayer() : 0;
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!allLayers && state->GetLayer() != layer)
            continue;
        if (state == target)
        {
            state->SetEnabled(true);
            if (fadeLength > 0.001f)
                state->FadeTo(1.0f, fadeLength, false);
            else
                state->SetWeight(1.0f, false);
            state->SetFadeLength(fadeLength);
            found = true;
        }
        else if (fadeLength > 0.001f)
            state->FadeTo(0.0f, fadeLength, true);
        else
        {
            state->Stop();
            state->SetWeight(0.0f);
        }
    }
    if (clearQueue)
    {
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* clone = m_Queue[i].state;
            if (allLayers || clone->GetLayer() == layer)
            {
                clone->Stop();
                clone->SetFlag(AnimationState::kDestroy | AnimationState::kAutoDestroy, true);
                m_Queue.erase(m_Queue.begin() + long(i));
            }
            else
                ++i;
        }
    }
    if (!found)
        ReportNotAttached(target != nullptr ? target->GetName() : std::string(), this);
}

AnimationState* Animation::CloneAnimationState(AnimationState* state)
{
    if (state == nullptr || std::find(m_States.begin(), m_States.end(), state) == m_States.end())
        return nullptr;
    AnimationState* clone = new AnimationState();
    clone->Init(state->GetName() + " - Queued Clone", state->GetClip(), GetTimeManager().GetCurTime(),
                state->GetWrapMode(), true);
    clone->SetParentName(state->GetName());
    clone->SetLayer(state->GetLayer());
    clone->ShareCurves(*state);
    clone->ClearRebindMask();
    m_States.push_back(clone);
    m_Dirty |= kResortStates;
    return clone;
}

AnimationState* Animation::QueueCrossFadeState(AnimationState* state, float fadeLength, int queueMode, int playMode)
{
    BuildAnimationStates();
    AnimationState* clone = CloneAnimationState(state);
    if (clone == nullptr)
    {
        ReportNotAttached(state != nullptr ? state->GetName() : std::string(), this);
        return nullptr;
    }
    clone->SetFlag(AnimationState::kAutoDestroy, true);
    if (queueMode != 0)
        CrossFadeState(clone, fadeLength, playMode, true);
    else
        m_Queue.push_back(QueuedAnimation{playMode, 0, fadeLength, clone});
    return clone;
}

void Animation::StopAll()
{
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queue.clear();
}

void Animation::UpdateQueuedAnimations(bool& needsSample)
{
    float allLayers = -1.0f;
    float oneLayer = -1.0f;
    int rememberedLayer = -1;
    auto compute = [&](int layer) {
        allLayers = 0.0f;
        oneLayer = 0.0f;
        rememberedLayer = layer;
        for (AnimationState* state : m_States)
        {
            if (!state->IsEnabled())
                continue;
            const bool clamped = state->GetWrapMode() == 0 || state->GetWrapMode() == 1;
            const float remaining =
                clamped ? state->GetClipStop() - float(state->GetTime()) : std::numeric_limits<float>::infinity();
            allLayers = std::max(allLayers, remaining);
            if (state->GetLayer() == layer)
                oneLayer = std::max(oneLayer, remaining);
        }
    };
    for (size_t i = 0; i < m_Queue.size();)
    {
        const QueuedAnimation entry = m_Queue[i];
        const int layer = entry.state->GetLayer();
        float value;
        if (entry.playMode == kStopAll)
        {
            if (allLayers < 0.0f)
                compute(layer);
            value = allLayers;
        }
        else
        {
            if (layer != rememberedLayer || oneLayer < 0.0f)
                compute(layer);
            value = oneLayer;
        }
        if (value <= entry.fadeLength)
        {
            CrossFadeState(entry.state, entry.fadeLength, entry.playMode, false);
            m_Queue.erase(m_Queue.begin() + long(i));
            needsSample = true;
            allLayers = oneLayer = -1.0f;
        }
        else
            ++i;
    }
}

void Animation::DestroyState(size_t index)
{
    AnimationState* state = m_States[index];
    for (size_t i = 0; i < m_Queue.size(); ++i)
        if (m_Queue[i].state == state)
        {
            m_Queue.erase(m_Queue.begin() + long(i));
            break;
        }
    delete state;
    m_States.erase(m_States.begin() + long(index));
}

// Update lists and culling.

void Animation::RegisterInManagers()
{
    m_ListNode.Unlink();
    AnimationManager* manager = AnimationManager::Get();
    if (manager == nullptr)
        return;
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    if (::IsPlaying())
    {
        if (GetEnabled() && (m_Visible || m_CullingType == kCullingAlwaysAnimate) && active && !m_States.empty())
            manager->Add(m_ListNode, m_AnimatePhysics);
    }
    else if (active)
        manager->Add(m_ListNode, false);
}

void Animation::UnregisterFromManagers()
{
    m_ListNode.Unlink();
}
