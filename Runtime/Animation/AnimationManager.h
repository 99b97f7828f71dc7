#pragma once
// The two update lists of the legacy animation components (one per frame, one inside fixed
// steps) and the frame hook that runs them.
#include "Runtime/Animation/Animation.h"

class AnimationManager
{
public:
    static void Create();
    static void Destroy();
    static AnimationManager* Get();
    // Runs the list the time manager's step calls for, each component once, in list order.
    static void UpdateHook();

    // Behind the nodes already on the list.
    void Add(Animation::ListNode& node, bool physics);
    bool IsEmpty(bool physics) const;

private:
    AnimationManager();
    Animation::ListNode m_Normal;
    Animation::ListNode m_Physics;
};
