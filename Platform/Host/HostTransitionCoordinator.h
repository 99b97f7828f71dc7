#pragma once
// What the platform hands a view controller whose view is about to change size: the
// rotation of the transition, and a place for work to run beside it and when it ends.
#include <functional>
#include <vector>


class HostTransitionCoordinator
{
public:
    // a, b, c, d of the target transform (no translation).
    HostTransitionCoordinator(float a, float b, float c, float d);

    void GetTargetTransform(float& a, float& b, float& c, float& d) const;
    void AnimateAlongside(const std::function<void()>& animation, const std::function<void()>& completion);
    // The transition ends: every animation, then every completion, in the order given.
    void Complete();

private:
    float m_A, m_B, m_C, m_D;
    std::vector<std::function<void()>> m_Animations;
    std::vector<std::function<void()>> m_Completions;
};
