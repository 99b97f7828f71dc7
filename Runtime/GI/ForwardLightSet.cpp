#include "Runtime/GI/ForwardLightSet.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Camera/CullResults.h"

static_assert(sizeof(ForwardLightBlock) % alignof(const CulledLight*) == 0, "light pointers follow the head aligned");

namespace
{
// Grows the bytes by size and answers the start of the new part (null when the memory
// manager refused).
uint8_t* AppendBytes(dynamic_array<uint8_t>& bytes, size_t size)
{
    const size_t start = bytes.size();
    if (!bytes.resize_uninitialized(start + size))
        return nullptr;
    return bytes.data() + start;
}
} // namespace

void BuildForwardLightSet(dynamic_array<uint8_t>& lightBlocks, const PerObjectLight*, int,
                          const CulledLightList&, const BaseRenderer&, const ForwardLightSetRequest& request)
{
    // Lights are not there yet: the light culling finds none, so every object gets the
    // ambient probe and no main, extra or vertex lights.
    uint8_t* bytes = AppendBytes(lightBlocks, sizeof(ForwardLightBlock));
    if (bytes == nullptr)
        return;
    ForwardLightBlock block;
    if (request.ambientSH != nullptr)
        std::memcpy(block.sh, request.ambientSH, sizeof(block.sh));
    else
        std::memset(block.sh, 0, sizeof(block.sh));
    block.mainLight = nullptr;
    block.addLightCount = 0;
    block.vertexLightCount = 0;
    block.lastAddLightFade = 1.0f;
    block.lastVertexLightFade = 1.0f;
    std::memcpy(bytes, &block, sizeof(block));
}

const ForwardLightBlock& GetForwardLightBlock(const dynamic_array<uint8_t>& lightBlocks, int32_t offset)
{
    return *reinterpret_cast<const ForwardLightBlock*>(lightBlocks.data() + offset);
}

void BuildVertexLightSet(dynamic_array<uint8_t>& lightBlocks, const int32_t* activeLightIndices, int count,
                         const CulledLightList& activeLights)
{
    // Indices outside the active lights name nothing and are left out.
    const CulledLight* lights[kMaxVertexLights];
    int taken = 0;
    for (int i = 0; i < count && taken < kMaxVertexLights; ++i)
    {
        const int32_t index = activeLightIndices[i];
        if (index >= 0 && size_t(index) < activeLights.lights.size())
            lights[taken++] = &activeLights.lights[size_t(index)];
    }
    // The count takes a pointer's width so the pointers after it stay aligned.
    uint8_t* bytes = AppendBytes(lightBlocks, sizeof(uint64_t) + sizeof(const CulledLight*) * size_t(taken));
    if (bytes == nullptr)
        return;
    const uint64_t stored = uint64_t(taken);
    std::memcpy(bytes, &stored, sizeof(stored));
    if (taken > 0)
        std::memcpy(bytes + sizeof(stored), lights, sizeof(const CulledLight*) * size_t(taken));
}
