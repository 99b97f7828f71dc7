#pragma once
// A scene's fog, ambient lighting, skybox, halo and flare settings, spot-light cookie,
// default reflection and sun (level manager slot 20). After load it pushes fog, the halo
// and attenuation textures and the default reflection into the device and the global
// shader state; the render loops ask it once per camera to set the ambient values.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Cubemap;
class Light;
class Material;
class Texture2D;

enum AmbientMode
{
    kAmbientModeSkybox = 0,
    kAmbientModeTrilight = 1,
    // Stored by old data; behaves as trilight.
    kAmbientModeTrilightOld = 2,
    kAmbientModeFlat = 3,
    kAmbientModeCustom = 4,
};

enum DefaultReflectionMode
{
    kDefaultReflectionSkybox = 0,
    kDefaultReflectionCustom = 1,
};

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)
public:
    explicit RenderSettings(MemoryLabel label);

    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    // Class callbacks: the field renames and the light and reflection-probe managers; the
    // built-in textures; freeing the managers.
    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void UpdateAmbientProbe();
    void ApplyFog();
    // Once per camera: the device's ambient colour and the three ambient built-ins.
    void SetupAmbient() const;
    void ApplyHaloTexture();
    // 0: cookie, halo and flare of every light; 1: halos only; 2: flares only.
    void UpdateAllLights(int mode);
    void ApplyDefaultReflection();

    // 0.5 × the sky colour × intensity (linear when rendering in linear space).
    ColorRGBAf GetAmbientLightColor() const;
    ColorRGBAf GetAmbientSkyColorScaled() const;
    // 1 − e^(−(density·d)²) when fog is on, else 0.
    float GetFogAmount(float distance) const;
    Texture2D* GetSpotCookie() const;
    // "m_Sun" when it resolves, else the brightest directional light.
    Light* GetSun() const;
    Material* GetSkyboxMaterial() const;

    bool GetUseFog() const { return m_Fog; }
    void SetUseFog(bool fog) { m_Fog = fog; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& color) { m_FogColor = color; }
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode) { m_FogMode = mode; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float start) { m_LinearFogStart = start; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float end) { m_LinearFogEnd = end; }

    const ColorRGBAf& GetAmbientSkyColor() const { return m_AmbientSkyColor; }
    void SetAmbientSkyColor(const ColorRGBAf& color) { m_AmbientSkyColor = color; }
    const ColorRGBAf& GetAmbientEquatorColor() const { return m_AmbientEquatorColor; }
    void SetAmbientEquatorColor(const ColorRGBAf& color) { m_AmbientEquatorColor = color; }
    const ColorRGBAf& GetAmbientGroundColor() const { return m_AmbientGroundColor; }
    void SetAmbientGroundColor(const ColorRGBAf& color) { m_AmbientGroundColor = color; }
    float GetAmbientIntensity() const { return m_AmbientIntensity; }
    void SetAmbientIntensity(float intensity) { m_AmbientIntensity = intensity; }
    int GetAmbientMode() const { return m_AmbientMode; }
    void SetAmbientMode(int mode) { m_AmbientMode = mode; }
    void SetSkyboxMaterial(const Material* material);

    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    int GetDefaultReflectionMode() const { return m_DefaultReflectionMode; }
    int GetDefaultReflectionResolution() const { return m_DefaultReflectionResolution; }
    int GetReflectionBounces() const { return m_ReflectionBounces; }
    float GetReflectionIntensity() const { return m_ReflectionIntensity; }

    const SphericalHarmonicsL2& GetAmbientProbe() const { return m_AmbientProbe; }
    void SetAmbientProbe(const SphericalHarmonicsL2& probe) { m_AmbientProbe = probe; }
    const SphericalHarmonicsL2& GetAmbientProbeInGamma() const { return m_AmbientProbeInGamma; }
    void SetAmbientProbeInGamma(const SphericalHarmonicsL2& probe) { m_AmbientProbeInGamma = probe; }
    // The scene's ambient lighting as the render loops read it.
    const SphericalHarmonicsL2& GetFinalAmbientProbe() const { return m_FinalAmbientProbe; }

    static constexpr uint32_t kHiddenMetaFlags = 2048;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // Sky, equator and ground × intensity, linear when rendering in linear space.
    void ComputeAmbientColors(ColorRGBAf& sky, ColorRGBAf& equator, ColorRGBAf& ground) const;

    bool m_Fog;
    ColorRGBAf m_FogColor;
    int m_FogMode;
    float m_FogDensity;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    ColorRGBAf m_AmbientSkyColor;
    ColorRGBAf m_AmbientEquatorColor;
    ColorRGBAf m_AmbientGroundColor;
    float m_AmbientIntensity;
    int m_AmbientMode;
    PPtr<Material> m_SkyboxMaterial;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
    int m_DefaultReflectionMode;
    int m_DefaultReflectionResolution;
    int m_ReflectionBounces;
    float m_ReflectionIntensity;
    PPtr<Cubemap> m_CustomReflection;
    SphericalHarmonicsL2 m_AmbientProbe;
    SphericalHarmonicsL2 m_AmbientProbeInGamma;
    PPtr<Cubemap> m_GeneratedSkyboxReflection;
    // Stored as "PPtr<Light>".
    PPtr<Object> m_Sun;
    SphericalHarmonicsL2 m_FinalAmbientProbe;
};

// The current scene's settings (level manager slot 20); callers rely on one being loaded.
RenderSettings& GetRenderSettings();
// Null while no scene's settings are loaded.
RenderSettings* GetRenderSettingsPtr();
// The sun of the current settings, or null.
Light* GetRenderSettingsSun();
Texture2D* GetDefaultSpotCookie();
