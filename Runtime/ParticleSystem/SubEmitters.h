#pragma once
// What a parent keeps for one update about its sub-emitters, and the events a threaded update
// queues for the main thread to emit.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Modules/SubModule.h"

class ParticleSystem;

struct SubEmitterEmissionData
{
    EmissionModule emission;
    float startDelay = 0.0f;
    float duration = 0.0f;
    ParticleSystem* target = nullptr;
};

struct SubEmitterEvent
{
    float emissionSpacing;
    float toEmitAccumulator;
    Vector3f position;
    Vector3f velocity;
    int32_t kind;
    int32_t index;
    int32_t numToEmit;
    int32_t rateCount;
    float dt;
    float time;
    float delay;
};
static_assert(sizeof(SubEmitterEvent) == 60, "the sub-emitter event is 60 bytes");

struct SubEmitterState
{
    std::vector<SubEmitterEmissionData> data[SubModule::kKindCount];
    std::vector<SubEmitterEvent> queue;
    size_t queueCapacity = 0;
    bool queueing = false;

    void Free()
    {
        for (std::vector<SubEmitterEmissionData>& kind : data)
            kind.clear();
        queue.clear();
        queueCapacity = 0;
        queueing = false;
    }
    size_t Count() const { return data[0].size() + data[1].size() + data[2].size(); }
};
