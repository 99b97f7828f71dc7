#include "Runtime/Animation/AnimatorManager.h"
#include <cmath>
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
AnimatorManager* gManager = nullptr;

void FixedFirstHalfHook()
{
    if (gManager != nullptr)
        gManager->FixedUpdateFirstHalf();
}

void FixedSecondHalfHook()
{
    if (gManager != nullptr)
        gManager->FixedUpdateSecondHalf();
}

void FrameFirstHalfHook()
{
    if (gManager != nullptr)
        gManager->UpdateFirstHalf();
}

void FrameSecondHalfHook()
{
    if (gManager != nullptr)
        gManager->UpdateSecondHalf();
}

void RunList(dynamic_array<Animator*>& list, float deltaTime, bool firstHalf, float unscaledDeltaTime)
{
    if (list.empty())
        return;
    // The pipeline may call scripts that add or remove Animators: it works on a copy.
    dynamic_array<Animator*> animators(kMemTempAlloc);
    animators.insert(animators.end(), list.begin(), list.end());
    UpdateAnimators(animators.data(), animators.size(), deltaTime, firstHalf, !firstHalf, unscaledDeltaTime);
}
} // namespace

AnimatorManager::AnimatorManager() : m_FrameList(kMemAnimation), m_FixedList(kMemAnimation) {}

void AnimatorManager::Create()
{
    if (gManager != nullptr)
        return;
    gManager = new AnimatorManager();
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.AnimatorFixedUpdate = &FixedFirstHalfHook;
    hooks.AnimatorFixedUpdateFinish = &FixedSecondHalfHook;
    hooks.AnimatorUpdate = &FrameFirstHalfHook;
    hooks.AnimatorUpdateFinish = &FrameSecondHalfHook;
}

void AnimatorManager::Destroy()
{
    if (gManager == nullptr)
        return;
    for (dynamic_array<Animator*>* list : {&gManager->m_FrameList, &gManager->m_FixedList})
        for (Animator* animator : *list)
        {
            animator->SetFrameListIndex(-1);
            animator->SetFixedListIndex(-1);
        }
    delete gManager;
    gManager = nullptr;
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    if (hooks.AnimatorFixedUpdate == &FixedFirstHalfHook)
        hooks.AnimatorFixedUpdate = nullptr;
    if (hooks.AnimatorFixedUpdateFinish == &FixedSecondHalfHook)
        hooks.AnimatorFixedUpdateFinish = nullptr;
    if (hooks.AnimatorUpdate == &FrameFirstHalfHook)
        hooks.AnimatorUpdate = nullptr;
    if (hooks.AnimatorUpdateFinish == &FrameSecondHalfHook)
        hooks.AnimatorUpdateFinish = nullptr;
}

AnimatorManager* AnimatorManager::Get()
{
    return gManager;
}

void AnimatorManager::AddAnimator(Animator& animator)
{
    Orvex::GameObject* gameObject = animator.GetGameObjectPtr();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy() ||
        !animator.HasController() || animator.IsInManagerList())
        return;
    if (animator.GetUpdateMode() == Animator::kUpdateAnimatePhysics)
    {
        animator.SetFixedListIndex(int32_t(m_FixedList.size()));
        m_FixedList.push_back(&animator);
    }
    else
    {
        animator.SetFrameListIndex(int32_t(m_FrameList.size()));
        m_FrameList.push_back(&animator);
    }
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    struct ListSlot
    {
        dynamic_array<Animator*>& list;
        int32_t (Animator::*get)() const;
        void (Animator::*set)(int32_t);
    };
    for (const ListSlot& slot : {ListSlot{m_FrameList, &Animator::GetFrameListIndex, &Animator::SetFrameListIndex},
                                 ListSlot{m_FixedList, &Animator::GetFixedListIndex, &Animator::SetFixedListIndex}})
    {
        const int32_t index = (animator.*slot.get)();
        if (index < 0 || size_t(index) >= slot.list.size())
            continue;
        Animator* last = slot.list.back();
        slot.list[size_t(index)] = last;
        (last->*slot.set)(index);
        (animator.*slot.set)(-1);
        slot.list.pop_back();
    }
}

void AnimatorManager::FixedUpdateFirstHalf()
{
    const float deltaTime = GetTimeManager().GetFixedDeltaTime();
    if (deltaTime != 0.0f)
        RunList(m_FixedList, deltaTime, true, 0.0f);
}

void AnimatorManager::FixedUpdateSecondHalf()
{
    const float deltaTime = GetTimeManager().GetFixedDeltaTime();
    if (deltaTime != 0.0f)
        RunList(m_FixedList, deltaTime, false, 0.0f);
}

void AnimatorManager::UpdateFrameList(bool firstHalf)
{
    TimeManager& time = GetTimeManager();
    const float deltaTime = time.GetDeltaTime();
    const float unscaled = float(time.GetUnscaledDeltaTime());
    const bool paused = std::fabs(time.GetTimeScale()) <= 1e-6f;
    if (deltaTime > 0.0f || (paused && unscaled > 0.0f))
        RunList(m_FrameList, deltaTime, firstHalf, unscaled);
}

void AnimatorManager::UpdateFirstHalf()
{
    UpdateFrameList(true);
}

void AnimatorManager::UpdateSecondHalf()
{
    UpdateFrameList(false);
}
