#include "Runtime/ParticleSystem/RaycastBudget.h"
#include <algorithm>

namespace
{
bool UsesRaycastBudget(const RaycastBudgetEntry& e)
{
    return e.active && e.worldCollision && e.raycastFrameCountdown == 0;
}
} // namespace

void DistributeRaycastBudget(RaycastBudgetEntry* entries, size_t count, int32_t total)
{
    int sharers = 0;
    for (size_t i = 0; i < count; ++i)
    {
        RaycastBudgetEntry& e = entries[i];
        if (e.quality != e.lastCollisionQuality)
        {
            e.raycastFrameInterval = e.raycastFrameCountdown = e.quality == 2 ? 4 : 0;
            e.lastCollisionQuality = e.quality;
        }
        e.raycastBudget = 0;
        if (!UsesRaycastBudget(e))
            continue;
        if (e.quality == 0)
            e.raycastBudget = e.particleCount;
        else
            ++sharers;
    }
    if (sharers > 0)
    {
        total = std::max(0, total);
        const int32_t share = total / sharers;
        for (size_t i = 0; i < count; ++i)
        {
            RaycastBudgetEntry& e = entries[i];
            if (!UsesRaycastBudget(e) || e.quality == 0)
                continue;
            e.raycastBudget = std::min(share, e.particleCount);
            total = std::max(0, total - e.raycastBudget);
        }
        for (size_t i = 0; i < count; ++i)
        {
            RaycastBudgetEntry& e = entries[i];
            if (!UsesRaycastBudget(e) || e.quality == 0)
                continue;
            const int32_t more = std::max(0, std::min(total, e.particleCount - e.raycastBudget));
            e.raycastBudget += more;
            total -= more;
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        RaycastBudgetEntry& e = entries[i];
        e.raycastFrameCountdown = e.raycastFrameCountdown == 0 ? e.raycastFrameInterval : e.raycastFrameCountdown - 1;
    }
}
