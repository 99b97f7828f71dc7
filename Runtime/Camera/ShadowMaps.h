#pragma once
// One shadow-casting light seen by one camera: the map's size and format, a pooled render
// texture, the light's casters with their shadow-caster passes, the light's view and
// projection (per cascade, cube face or spot cone), and the world-to-shadow matrices that
// receivers sample with.
class Light;
class Matrix4x4f;
class RenderTexture;
struct CulledLight;
struct GlobalShaderState;
struct LightShadowRecord;
struct MinMaxAABB;
struct ShadowedLightEntry;

// Null when no map is made (empty bounds, no casters, no format or memory, failed creation);
// nothing stays borrowed then. Otherwise the caller returns the texture to the pool.
RenderTexture* RenderShadowMap(LightShadowRecord& record, Light& light, const CulledLight& culled,
                               ShadowedLightEntry& entry, const MinMaxAABB& shadowBounds,
                               GlobalShaderState& passContext, Matrix4x4f outMatrices[4]);
