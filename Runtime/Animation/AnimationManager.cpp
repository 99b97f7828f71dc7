#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationNetworkProvider.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
AnimationManager* gManager = nullptr;

void MakeEmpty(Animation::ListNode& head)
{
    head.previous = head.next = &head;
}
} // namespace

AnimationManager::AnimationManager()
{
    MakeEmpty(m_Normal);
    MakeEmpty(m_Physics);
}

void AnimationManager::Create()
{
    if (gManager != nullptr)
        return;
    gManager = new AnimationManager();
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.AnimationUpdate = &AnimationManager::UpdateHook;
    CreateAnimationStateNetworkProvider();
}

void AnimationManager::Destroy()
{
    if (gManager == nullptr)
        return;
    for (Animation::ListNode* head : {&gManager->m_Normal, &gManager->m_Physics})
        while (head->next != head)
            head->next->Unlink();
    delete gManager;
    gManager = nullptr;
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    if (hooks.AnimationUpdate == &AnimationManager::UpdateHook)
        hooks.AnimationUpdate = nullptr;
    DestroyAnimationStateNetworkProvider();
}

AnimationManager* AnimationManager::Get()
{
    return gManager;
}

void AnimationManager::Add(Animation::ListNode& node, bool physics)
{
    Animation::ListNode& head = physics ? m_Physics : m_Normal;
    node.Unlink();
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
}

bool AnimationManager::IsEmpty(bool physics) const
{
    const Animation::ListNode& head = physics ? m_Physics : m_Normal;
    return head.next == &head;
}

void AnimationManager::UpdateHook()
{
    if (gManager == nullptr)
        return;
    TimeManager& time = GetTimeManager();
    const double now = time.GetCurTime();
    Animation::ListNode& head = time.IsUsingFixedTimeStep() ? gManager->m_Physics : gManager->m_Normal;
    if (head.next == &head)
        return;
    // The list moves onto a temporary head and each node back as it is updated, so a
    // component taken off during the walk is not reached and one added waits.
    Animation::ListNode pending;
    pending.next = head.next;
    pending.previous = head.previous;
    pending.next->previous = &pending;
    pending.previous->next = &pending;
    MakeEmpty(head);
    while (pending.next != &pending)
    {
        Animation::ListNode* node = pending.next;
        node->Unlink();
        node->previous = head.previous;
        node->next = &head;
        head.previous->next = node;
        head.previous = node;
        node->owner->UpdateAnimation(now);
        // A manager destroyed by the update leaves the rest alone.
        if (gManager == nullptr)
            break;
    }
    while (pending.next != &pending && pending.next != nullptr)
        pending.next->Unlink();
}
