#pragma once
// The scene component that lights the world: a spot, directional, point or area light. While
// enabled on an active game object it is linked into the light manager, which hands it to
// every camera's culling. It keeps the values the lighting passes read (final colour, spot
// terms, light texture and keyword) precomputed and refreshes them whenever a field, the
// colour space or its transform changes.
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/ListElement.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

class CommandBufferEventLists;
class GfxDevice;
class Texture;
struct GlobalShaderState;

// Stored "m_Type" values; the device's light types use the same numbers.
enum LightKind : int32_t
{
    kLightKindSpot = 0,
    kLightKindDirectional = 1,
    kLightKindPoint = 2,
    kLightKindArea = 3,
};

enum LightRenderMode : int32_t
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

// A light's place in baked lighting, as culling sees it.
enum LightmapState : int32_t
{
    kLightNotLightmapped = 0,
    kLightMixed = 1,
    kLightFullyBaked = 2,
};

enum LightTextureProjection : int32_t
{
    kLightProjectionSpot = 0,
    kLightProjectionPoint = 1,
    kLightProjectionDirectionalCookie = 2,
    kLightProjectionNone = 3,
};

// The first five global shader keywords.
enum LightKeyword : int32_t
{
    kLightKeywordSpot = 0,
    kLightKeywordDirectional = 1,
    kLightKeywordDirectionalCookie = 2,
    kLightKeywordPoint = 3,
    kLightKeywordPointCookie = 4,
    kLightKeywordCount = 5,
};

// The lens-flare asset reference, stored as "PPtr<Flare>". No flare class is in this player,
// so the reference is kept as an instance ID and resolved through the flare manager's hooks.
struct FlareReference
{
    InstanceID m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<Flare>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(m_InstanceID, transfer);
    }
};

struct ShadowSettings
{
    static const char* GetTypeString() { return "ShadowSettings"; }
    int32_t m_Type = 0;         // 0 no shadows, else casts shadows
    int32_t m_Resolution = -1;  // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_NormalBias = 0.4f;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The record the device's fixed-function light slots take, cached inside each light.
struct DeviceLight
{
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f}; // w = 0: a direction
    float spotDirection[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float range = 0.0f;
    float quadAtten = 0.0f;
    float spotAngle = 0.0f; // -1: no cone
    int32_t type = kLightKindDirectional;
};

class Light : public Orvex::Behaviour, public ListElement
{
    REGISTER_DERIVED_CLASS(Light, Orvex::Behaviour)
public:
    explicit Light(MemoryLabel label);
    ~Light() override;

    static void InitializeClass();
    static void CleanupClass() {}

    static constexpr int kStoredVersion = 6;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Object and Behaviour roles.
    void CleanupBeforeDelete() override { ReleaseCommandBuffers(); }
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void ReleaseCommandBuffers();
    // The "OnTransformChanged" handler.
    void OnTransformChanged();

    // Stored values.
    int GetType() const { return m_Type; }
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float degrees);
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size);
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    int GetShadows() const { return m_Shadows.m_Type; }
    void SetShadows(int type);
    float GetShadowStrength() const { return m_Shadows.m_Strength; }
    void SetShadowStrength(float strength) { m_Shadows.m_Strength = strength; }
    float GetShadowBias() const { return m_Shadows.m_Bias; }
    void SetShadowBias(float bias) { m_Shadows.m_Bias = bias; }
    float GetShadowNormalBias() const { return m_Shadows.m_NormalBias; }
    void SetShadowNormalBias(float bias) { m_Shadows.m_NormalBias = bias; }
    // "m_Resolution" unless -1, else the current quality level's shadow resolution.
    int GetShadowResolution() const;
    void SetShadowResolution(int resolution) { m_Shadows.m_Resolution = resolution; }
    Texture* GetCookie() const;
    bool HasCookie() const { return m_Cookie.GetInstanceID() != 0; }
    void SetCookie(Texture* cookie);
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool draw);
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool baked) { m_ActuallyLightmapped = baked; }
    InstanceID GetFlareInstanceID() const { return m_Flare.m_InstanceID; }
    void SetFlareInstanceID(InstanceID flare);
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    int GetLightmapping() const { return m_Lightmapping; }
    void SetLightmapping(int mode) { m_Lightmapping = mode; }
    float GetBounceIntensity() const { return m_BounceIntensity; }
    void SetBounceIntensity(float intensity) { m_BounceIntensity = intensity; }

    // Derived values.
    LightmapState GetLightmapState() const;
    // 2 for an area light, "m_Lightmapping" otherwise.
    int GetLightmappingForBake() const;
    bool IsValidToRender() const;
    const ColorRGBAf& GetConvertedFinalColor() const { return m_ConvertedFinalColor; }
    // "m_Intensity" × (0.3 r + 0.59 g + 0.11 b).
    float GetLuminance() const;
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int GetLightTextureID() const { return m_LightTextureID; }
    int GetLightTextureProjection() const { return m_LightTextureProjection; }
    int GetLightKeyword() const { return m_LightKeyword; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocalMatrix; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // Local +Z in world space.
    Vector3f GetForward() const;
    // 1 / (1 + d² × 25 / range²).
    float AttenuateApprox(float sqrDistance) const;
    CommandBufferEventLists& GetCommandBuffers() { return *m_CommandBuffers; }

    // Refreshes the final colour, the spot terms, the light texture, the halo and the flare.
    void Precalc();
    void SetupCookie();
    void SetupHalo();
    void SetupFlare();

    // Lighting pass set-up.
    // "_LightColor0" = final colour × scale; the light texture as "_LightTexture0".
    void SetupLightColorAndTexture(GlobalShaderState& state, float scale) const;
    // Clears the five light keywords and sets this light's.
    void SetLightKeyword(GlobalShaderState& state) const;
    // The light-texture matrix; projection 3 leaves out untouched.
    void ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    // False for a type the device cannot take (out left untouched).
    bool ComputeDeviceLight(DeviceLight& out) const;
    void SetupVertexLight(GfxDevice& device, int slot, float scale);
    bool IsDeviceLightValid() const { return m_DeviceLightValid; }
    void InvalidateDeviceLight() { m_DeviceLightValid = false; }

private:
    void UpdateTransformCache();
    bool IsEnabledOnActiveObject() const;

    int32_t m_Type;
    ColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    FlareReference m_Flare;
    int32_t m_RenderMode;
    uint32_t m_CullingMask;
    int32_t m_Lightmapping;
    float m_BounceIntensity;

    Matrix4x4f m_WorldToLocalMatrix;
    Vector3f m_WorldPosition;
    ColorRGBAf m_ConvertedFinalColor;
    float m_CotanHalfSpotAngle;
    float m_InvCosHalfSpotAngle;
    int32_t m_LightTextureID;
    int32_t m_LightTextureProjection;
    int32_t m_LightKeyword;
    int32_t m_HaloHandle;
    int32_t m_FlareHandle;
    CommandBufferEventLists* m_CommandBuffers;
    DeviceLight m_CachedDeviceLight;
    bool m_DeviceLightValid;
};

// 25 / range².
float CalculateLightQuadFac(float range);
// LightAttenuateNormalized, the normalized falloff the attenuation texture samples, is in
// Runtime/Graphics/BuiltinTextureContent.h.
// 0 automatic, 1000 important, -1000 not important; 1000 is also the gap between classes.
float GetLightRenderModeBias(int renderMode);
constexpr float kLightImportanceClassGap = 1000.0f;
