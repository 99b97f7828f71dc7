#pragma once
// The one global record of the particle subsystem: the systems being updated and the job
// fences of the frame.
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobFence.h"

class ParticleSystem;

class ParticleSystemManager
{
public:
    ParticleSystemManager();

    // Appends; the system remembers its slot.
    void Add(ParticleSystem& system);
    // Moves the last system into the removed slot, so the order is not kept.
    void Remove(ParticleSystem& system);

    dynamic_array<ParticleSystem*> updateList;
    // The systems handed to the frame's jobs: the update list may grow while they run.
    dynamic_array<ParticleSystem*> jobList;
    JobFence collisionFence;
    JobFence otherFence;
    bool jobsOutstanding = false;
    float frameDeltaTime = 0.0f;
};

// Created by the library's static initialisation; null before it and after clean-up.
ParticleSystemManager* GetParticleSystemManagerPtr();
void CreateParticleSystemManager();
void DestroyParticleSystemManager();
