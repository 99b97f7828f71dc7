#pragma once
// Draws the shadow-caster passes of the casters one cascade, cube face or spot map needs, with
// the view and projection already on the device, ordered by material state, then renderer kind
// and depth, and batched where the state stays the same.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class Material;
class Shader;
struct AABB;
struct GlobalShaderState;
struct LightShadowRecord;
struct SceneNode;

struct ShadowCasterRecord
{
    const SceneNode* node = nullptr;
    const AABB* bounds = nullptr;
    int32_t firstItem = 0;
    int32_t endItem = 0;
    // Bit i: drawn into cascade i (for a point light, into the current face).
    uint32_t cascadeMask = 1;
    float lodFade = 0.0f;
};

struct ShadowCasterDrawItem
{
    int32_t subsetIndex = 0;
    int32_t subShaderIndex = 0;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

struct ShadowCasterSortKey
{
    uint32_t order = 0; // renderer class << 16 | camera depth in 14 bits
    uint32_t state = 0; // material keyword key; bit 31 for mirrored transforms
    uint32_t caster = 0;
    uint32_t item = 0;
};

// By state, then order (both unsigned).
bool CompareShadowCasterKeys(const ShadowCasterSortKey& a, const ShadowCasterSortKey& b);
// 0 at or behind the near plane, 16383 beyond the far plane.
uint32_t ShadowCasterDepth14(float clipDepth);
// Two fades batch together when of the same sign and, non-negative, in the same 1/16 bucket or,
// negative, within 1e-6.
bool ShadowCasterFadesMatch(float a, float b);

void RenderShadowCasters(int cascade, const dynamic_array<ShadowCasterRecord>& casters,
                         const dynamic_array<ShadowCasterDrawItem>& items, const LightShadowRecord& record,
                         GlobalShaderState& passContext);
