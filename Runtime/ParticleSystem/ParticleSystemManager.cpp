#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace
{
ParticleSystemManager* s_Manager = nullptr;
}

ParticleSystemManager::ParticleSystemManager() : updateList(kMemDynamicArray), jobList(kMemDynamicArray)
{
    updateList.reserve(32);
}

void ParticleSystemManager::Add(ParticleSystem& system)
{
    if (system.m_UpdateListIndex != -1)
        return;
    system.m_UpdateListIndex = int32_t(updateList.size());
    updateList.push_back(&system);
}

void ParticleSystemManager::Remove(ParticleSystem& system)
{
    const int32_t index = system.m_UpdateListIndex;
    if (index < 0 || size_t(index) >= updateList.size() || updateList[index] != &system)
        return;
    ParticleSystem* last = updateList.back();
    updateList[index] = last;
    last->m_UpdateListIndex = index;
    updateList.pop_back();
    system.m_UpdateListIndex = -1;
}

ParticleSystemManager* GetParticleSystemManagerPtr()
{
    return s_Manager;
}

void CreateParticleSystemManager()
{
    if (s_Manager == nullptr)
        s_Manager = ORVEX_NEW(ParticleSystemManager, kMemParticles)();
}

void DestroyParticleSystemManager()
{
    if (s_Manager == nullptr)
        return;
    while (!s_Manager->updateList.empty())
        s_Manager->Remove(*s_Manager->updateList.back());
    ORVEX_DELETE(s_Manager, kMemParticles);
    s_Manager = nullptr;
}
