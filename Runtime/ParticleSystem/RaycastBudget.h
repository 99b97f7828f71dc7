#pragma once
// Sharing the quality level's world-collision raycasts between the listed systems each frame.
#include <cstddef>
#include <cstdint>

struct RaycastBudgetEntry
{
    // Inputs of the frame.
    bool active = false;
    bool worldCollision = false; // collision module enabled with the world type
    int32_t quality = 0;
    int32_t particleCount = 0;
    // Kept per system between frames.
    int32_t lastCollisionQuality = 0;
    int32_t raycastFrameInterval = 0;
    int32_t raycastFrameCountdown = 0;
    // Output.
    int32_t raycastBudget = 0;
};

// Quality 0 systems get a ray per particle; quality 1 and 2 systems share total, quality 2
// ones only one frame in five. Entries are visited in list order.
void DistributeRaycastBudget(RaycastBudgetEntry* entries, size_t count, int32_t total);
