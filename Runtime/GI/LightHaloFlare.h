#pragma once
// What lights ask of the halo and flare managers. Those managers draw elsewhere; a light only
// registers, updates and deletes its entry. Until a manager is installed no halo or flare is
// registered: adding answers no handle and the light keeps none.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"

struct LightHaloFlareManagers
{
    // 0: no halo.
    int (*addHalo)() = nullptr;
    void (*updateHalo)(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask) =
        nullptr;
    void (*deleteHalo)(int handle) = nullptr;
    // Whether the instance ID is a live flare asset.
    bool (*isFlare)(InstanceID flare) = nullptr;
    // -1: no flare.
    int (*addFlare)() = nullptr;
    void (*updateFlare)(int handle, InstanceID flare, const Vector3f& positionOrDirection, bool directional,
                        float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                        uint32_t ignoredLayers) = nullptr;
    void (*deleteFlare)(int handle) = nullptr;
};

// The managers are copied; null uninstalls them.
void SetLightHaloFlareManagers(const LightHaloFlareManagers* managers);
const LightHaloFlareManagers& GetLightHaloFlareManagers();
