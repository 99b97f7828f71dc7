#pragma once
// The one object that drives every active Animator: a frame list and a fixed-step list,
// each handed to the update pipeline in two halves from the player loop's animator hooks.
#include "Runtime/Core/Containers/dynamic_array.h"

class Animator;

class AnimatorManager
{
public:
    static void Create();
    static void Destroy();
    static AnimatorManager* Get();

    virtual ~AnimatorManager() = default;
    virtual void FixedUpdateFirstHalf();
    virtual void FixedUpdateSecondHalf();
    virtual void UpdateFirstHalf();
    virtual void UpdateSecondHalf();

    // Only an enabled Animator on an active game object with a controller is added.
    void AddAnimator(Animator& animator);
    // The list's last Animator takes the removed one's slot.
    void RemoveAnimator(Animator& animator);

    const dynamic_array<Animator*>& GetFrameList() const { return m_FrameList; }
    const dynamic_array<Animator*>& GetFixedList() const { return m_FixedList; }

private:
    AnimatorManager();
    void UpdateFrameList(bool firstHalf);

    dynamic_array<Animator*> m_FrameList;
    dynamic_array<Animator*> m_FixedList;
};
