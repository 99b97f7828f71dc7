#pragma once
// The enabled flag, weight and time of every state of an Animation component as packed
// 12-byte records, for a networking layer; registered with the engine core.
#include <cstdint>
#include "Runtime/Core/Modules/IAnimationStateNetworkProvider.h"

class Animation;

struct NetworkAnimationState
{
    uint8_t enabled;
    uint8_t padding[3];
    float weight;
    float time;
};
static_assert(sizeof(NetworkAnimationState) == 12, "packed record");

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
public:
    virtual int32_t GetNetworkAnimationStateCount(Animation& component);
    // count is bounded by the component's state count: records past it are left alone.
    virtual void GetNetworkAnimationState(Animation& component, NetworkAnimationState* records, int32_t count);
    virtual void SetNetworkAnimationState(Animation& component, const NetworkAnimationState* records, int32_t count);
};

void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();
