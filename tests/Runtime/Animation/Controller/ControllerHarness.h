#pragma once
// Evaluates a controller built from tables directly, without an Animator: its clip set
// (one clip of a given length per leaf), memory and scratch live in one chained allocator.
#include <utility>
#include <vector>
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace controllertest
{
// Idle (1 s, looping) -> Shoot on trigger "Shoot", duration 0.25, no exit time.
inline ControllerRows IdleShootRows()
{
    ControllerRows rows;
    rows.parameters = {{"Shoot", kTriggerType}};
    StateMachineRow machine;
    StateRow idle("Idle");
    idle.loop = true;
    idle.tree = {Leaf(1)};
    TransitionRow toShoot;
    toShoot.destination = 1;
    toShoot.duration = 0.25f;
    toShoot.conditions = {{kConditionIf, "Shoot"}};
    idle.transitions = {toShoot};
    StateRow shoot("Shoot");
    shoot.tree = {Leaf(2)};
    machine.states = {idle, shoot};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

// One layer of two states, each going to the other by go.
inline void TwoStatesBackAndForth(ControllerRows& rows, StateRow a, StateRow b, TransitionRow go)
{
    go.destination = 1;
    a.transitions = {go};
    go.destination = 0;
    b.transitions = {go};
    StateMachineRow machine;
    machine.states = {a, b};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
}

// What every engine allocator holds: allocation count and bytes.
inline std::pair<size_t, size_t> EngineAllocationsHeld()
{
    MemoryManager& manager = GetMemoryManager();
    size_t count = 0, bytes = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (BaseAllocator* allocator = manager.GetAllocator(i))
        {
            count += allocator->AllocationCount();
            bytes += allocator->UsedBytes();
        }
    return std::make_pair(count, bytes);
}

class ControllerHarness
{
public:
    // clipLengths: one per leaf, in the builder's controller-wide leaf order.
    ControllerHarness(const ControllerRows& rows, const std::vector<float>& clipLengths) : m_Clips(clipLengths.size())
    {
        m_Controller = BuildControllerConstant(rows, m_Allocator);
        if (m_Controller == nullptr)
            return;
        m_ClipSet = AllocControllerClipSet(*m_Controller, uint32_t(clipLengths.size()), m_Allocator);
        for (size_t i = 0; m_ClipSet && i < clipLengths.size(); ++i)
        {
            m_Clips[i].m_StartTime = 0.0f;
            m_Clips[i].m_StopTime = clipLengths[i];
            m_ClipSet->clips[i].clip = &m_Clips[i];
            m_ClipSet->clips[i].clipIndex = int32_t(i);
        }
        m_Memory = CreateControllerMemory(*m_Controller, m_Allocator);
        if (m_ClipSet)
            m_Scratch = AllocControllerScratch(*m_Controller, *m_ClipSet, m_Allocator);
    }

    bool Ready() const { return m_Controller && m_ClipSet && m_Memory && m_Scratch; }
    void Step(float deltaTime) { EvaluateStateMachines(deltaTime, m_Memory, *m_Scratch, m_Controller, m_ClipSet); }

    StateMachineMemory& Machine(uint32_t i = 0) { return m_Memory->GetStateMachine(i); }
    StateMachineScratch& Output(uint32_t i = 0) { return m_Scratch->stateMachineScratch[i]; }
    ValueArray& Values() { return *m_Memory->m_Values; }
    ControllerMemory& Memory() { return *m_Memory; }
    LayerJump& Jump(uint32_t layer = 0) { return m_Scratch->layerJumps[layer]; }
    ControllerConstant& Constant() { return *m_Controller; }
    ControllerClipSet& ClipSet() { return *m_ClipSet; }
    ControllerScratch& Scratch() { return *m_Scratch; }
    strovan::memory::ChainedAllocator& Allocator() { return m_Allocator; }

private:
    strovan::memory::ChainedAllocator m_Allocator{16384};
    std::vector<ClipMuscleConstant> m_Clips;
    ControllerConstant* m_Controller = nullptr;
    ControllerClipSet* m_ClipSet = nullptr;
    ControllerMemory* m_Memory = nullptr;
    ControllerScratch* m_Scratch = nullptr;
};
} // namespace controllertest
