#pragma once
// A scene's baked lighting (level manager slot 22): the lightmap texture pairs renderers index
// into, the scene's light probes, the global-illumination settings and the mapping of
// renderers and terrain chunks to real-time GI systems. An additively loaded scene's lightmaps
// are appended after the existing ones, its renderers' indices moved along.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GI/EnlightenSceneMapping.h"

class LightProbes;
class Texture2D;
struct SphericalHarmonicsL2;
struct Vector3f;

constexpr int kMaxLightmaps = 254;

struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct GISettings
{
    float m_BounceScale = 1.0f;
    float m_IndirectOutputScale = 1.0f;
    float m_AlbedoBoost = 1.0f;
    float m_TemporalCoherenceThreshold = 1.0f;
    uint32_t m_EnvironmentLightingMode = 0;
    bool m_EnableBakedLightmaps = true;
    bool m_EnableRealtimeLightmaps = true;
    static const char* GetTypeString() { return "GISettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The "m_LightProbes" reference. Probe assets are not a class of this player: the stored
// reference is kept and resolves only through a resolver someone installs (null: none
// resolve); a probe set handed over with SetLightProbes stands before it.
using LightProbesResolver = LightProbes* (*)(InstanceID probes);
void SetLightProbesResolver(LightProbesResolver resolver);

struct LightProbesReference
{
    InstanceID m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<LightProbes>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { TransferPPtr(m_InstanceID, transfer); }
};

class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager)
public:
    explicit LightmapSettings(MemoryLabel label);
    ~LightmapSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    static constexpr int kStoredVersion = 5;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void Reset() override;
    void AfterLoad(AfterLoadMode mode) override;

    const dynamic_array<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const LightmapData* lightmaps, int count);
    // Appends at most up to the 254-lightmap limit, reporting what did not fit.
    void AppendLightmaps(const LightmapData* lightmaps, int count);
    // The texture IDs of lightmap i (static, indirect), default textures where a reference
    // does not resolve; 0 for an index past the list.
    TextureID GetLightmapTextureID(int index) const;
    TextureID GetIndirectLightmapTextureID(int index) const;
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    const GISettings& GetGISettings() const { return m_GISettings; }
    GISettings& GetGISettings() { return m_GISettings; }
    int GetRuntimeCPUUsage() const { return m_RuntimeCPUUsage; }
    void SetRuntimeCPUUsage(int usage) { m_RuntimeCPUUsage = usage; }
    // The GI runtime's atlas textures, three per system atlas (output 0, output 1,
    // directionality; 0 where absent), in the scene mapping's atlas order.
    void SetDynamicLightmapTextures(const TextureID* ids, int count);
    // Slot 0 to 2 of the atlas; 0 when there is none.
    TextureID GetDynamicLightmapTextureID(int atlas, int slot) const;
    int GetGISceneMode() const { return m_GISceneMode; }
    void SetGISceneMode(int mode) { m_GISceneMode = mode; }
    EnlightenSceneMapping& GetEnlightenSceneMapping() { return m_EnlightenSceneMapping; }
    InstanceID GetLightProbesReference() const { return m_LightProbes.m_InstanceID; }
    void SetLightProbesReference(InstanceID probes) { m_LightProbes.m_InstanceID = probes; }

    // The scene's probe set (not owned), or null.
    LightProbes* GetLightProbes() const;
    void SetLightProbes(LightProbes* probes) { m_LightProbesData = probes; }
    bool HasLightProbes() const;
    bool HasLightProbeCells() const;
    void GetInterpolatedLightProbe(const Vector3f& position, int& cell, SphericalHarmonicsL2& out) const;
    void GetLightProbeSH(int probe, SphericalHarmonicsL2& out) const;
    // (5, e, 0, 0): e = 1/2.2 in gamma space, else 1.
    static Vector4f GetDynamicLightmapDecodeValues();
    // The decode values of the first lightmap's texture (its usage and, in a linear colour
    // space, whether its pixels are linear); those of no texture without one.
    Vector4f GetLightmapDecodeValues() const;

    // An additively loaded scene's settings: raises the real lightmap indices (below 0xFFFE)
    // of the loaded renderers by this scene's lightmap count, then appends the loaded lightmaps.
    void MergeAdditive(const LightmapSettings& loaded, Object* const* loadedObjects, int count);

private:
    void RebuildTextureIDs();
    void FinishTransfer();

    EnlightenSceneMapping m_EnlightenSceneMapping;
    LightProbesReference m_LightProbes;
    dynamic_array<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode;
    GISettings m_GISettings;
    int32_t m_RuntimeCPUUsage;

    dynamic_array<TextureID> m_LightmapTextureIDs; // two per lightmap
    dynamic_array<TextureID> m_DynamicLightmapTextureIDs; // three per system atlas
    int32_t m_GISceneMode;
    LightProbes* m_LightProbesData;
};

LightmapSettings& GetLightmapSettings();
// Null while no scene holds lightmap settings.
LightmapSettings* GetLightmapSettingsPtr();
// The scene's probe set, or null.
LightProbes* GetSceneLightProbes();
// The legacy dual-lightmap modes are never on in this player.
inline int GetLegacyLightmapsMode() { return 0; }
inline bool UseDualLightmapsInForward() { return GetLegacyLightmapsMode() == 1; }
