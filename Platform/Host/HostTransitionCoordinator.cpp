#include "Platform/Host/HostTransitionCoordinator.h"

HostTransitionCoordinator::HostTransitionCoordinator(float a, float b, float c, float d) : m_A(a), m_B(b), m_C(c), m_D(d)
{
}

void HostTransitionCoordinator::GetTargetTransform(float& a, float& b, float& c, float& d) const
{
    a = m_A;
    b = m_B;
    c = m_C;
    d = m_D;
}

void HostTransitionCoordinator::AnimateAlongside(const std::function<void()>& animation,
                                                 const std::function<void()>& completion)
{
    m_Animations.push_back(animation);
    m_Completions.push_back(completion);
}

void HostTransitionCoordinator::Complete()
{
    const std::vector<std::function<void()>> animations = std::move(m_Animations);
    const std::vector<std::function<void()>> completions = std::move(m_Completions);
    m_Animations.clear();
    m_Completions.clear();
    for (const std::function<void()>& animation : animations)
        if (animation)
            animation();
    for (const std::function<void()>& completion : completions)
        if (completion)
            completion();
}
