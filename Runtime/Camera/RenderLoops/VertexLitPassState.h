#pragma once
// What the vertex-lit loop compares between consecutive passes, which passes an object draws,
// and the two sort orders of its pass list. Unlike the forward orders these have no shader key,
// compare only the static lightmap index and sort the static-batch key ascending.
#include <cstdint>
#include "Runtime/Camera/RenderLoops/ForwardPassState.h"

struct CulledLight;
struct RenderObjectEntry;

enum
{
    kVertexLitPassFirstBit = 1u << 16,
    kVertexLitPassMultiBit = 1u << 17,
};

struct VertexLitPassEntry
{
    int32_t objectIndex = 0;
    // Bits 0-7 pass index, bit 16 first drawn pass of the object, bit 17 two or more passes.
    uint32_t passWord = 0;

    int GetPassIndex() const { return int(passWord & 0xFFu); }
    bool IsFirstPass() const { return (passWord & kVertexLitPassFirstBit) != 0; }
    bool IsMultiPass() const { return (passWord & kVertexLitPassMultiBit) != 0; }
};

// An object's vertex lights as the loop stores them: a count, then that many records.
struct VertexLightBlock
{
    int count = 0;
    const CulledLight* const* lights = nullptr;
};

struct VertexLitPassState
{
    PassStateKey key;
    int passIndex = -1;
    const VertexLightBlock* lights = nullptr; // null: matches nothing
};

// Option mask bit 0: soft vegetation. Light modes above 3 never draw here.
bool ShouldRenderVertexLitPass(uint32_t optionMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                               bool rgbmLightmaps);
bool IsSameVertexLitPassState(const VertexLitPassState& current, const VertexLitPassState& previous);

// Strict orders over entries of one list; true when a draws before b.
bool CompareVertexLitOpaquePasses(const RenderObjectEntry* objects, const VertexLitPassEntry& a,
                                  const VertexLitPassEntry& b);
bool CompareVertexLitTransparentPasses(const RenderObjectEntry* objects, const VertexLitPassEntry& a,
                                       const VertexLitPassEntry& b);
