#include "Runtime/Animation/AnimationNetworkProvider.h"
#include <algorithm>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
AnimationStateNetworkProvider* gProvider = nullptr;
}

int32_t AnimationStateNetworkProvider::GetNetworkAnimationStateCount(Animation& component)
{
    return component.GetStateCount();
}

void AnimationStateNetworkProvider::GetNetworkAnimationState(Animation& component, NetworkAnimationState* records,
                                                             int32_t count)
{
    const int32_t n = std::min(count, component.GetStateCount());
    for (int32_t i = 0; i < n; ++i)
    {
        AnimationState& state = *component.GetStateAt(i);
        records[i].enabled = state.IsEnabled() ? 1 : 0;
        records[i].weight = state.GetWeight();
        records[i].time = float(state.GetTime());
    }
}

void AnimationStateNetworkProvider::SetNetworkAnimationState(Animation& component,
                                                             const NetworkAnimationState* records, int32_t count)
{
    const int32_t n = std::min(count, component.GetStateCount());
    for (int32_t i = 0; i < n; ++i)
    {
        AnimationState& state = *component.GetStateAt(i);
        state.SetEnabled(records[i].enabled != 0);
        state.StoreWeight(records[i].weight);
        state.SetTime(records[i].time);
    }
}

void CreateAnimationStateNetworkProvider()
{
    if (gProvider != nullptr)
        return;
    gProvider = new AnimationStateNetworkProvider();
    SetAnimationStateNetworkProvider(gProvider);
}

void DestroyAnimationStateNetworkProvider()
{
    if (GetAnimationStateNetworkProvider() == gProvider)
        SetAnimationStateNetworkProvider(nullptr);
    delete gProvider;
    gProvider = nullptr;
}
