#include "Runtime/GI/RenderSettings.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(RenderSettings, &RenderSettings::InitializeClass,
                                          &RenderSettings::PostInitializeClass, &RenderSettings::CleanupClass)

namespace
{
// The device's built-in vectors these settings write.
enum
{
    kFogStart = 77,
    kFogEnd = 78,
    kFogDensity = 79,
    kFogColor = 80,
    kFogParams = 81,
    kAmbientSky = 93,
    kAmbientEquator = 94,
    kAmbientGround = 95,
};

constexpr const char* kSpotCookieName = "Soft.psd";
// Fog off pushes the fog out of any scene.
constexpr float kFogOffStart = 10000.0f;
constexpr float kFogOffEnd = 20000.0f;
// Linear fog of a shorter span than this has no slope.
constexpr float kMinimumLinearFogSpan = 0.0001f;
// ln 2 / sqrt(ln 2) and 1 / ln 2: the exponential fog terms in base 2.
constexpr float kFogDensityExp2Factor = 1.2011224f;
constexpr float kFogDensityExpFactor = 1.442695f;

int32_t gLightTextureB0 = -1;
int32_t gHaloFalloff = -1;

void InternPropertyNames()
{
    if (gLightTextureB0 == -1)
        gLightTextureB0 = PropertyNameToIndex("_LightTextureB0");
    if (gHaloFalloff == -1)
        gHaloFalloff = PropertyNameToIndex("_HaloFalloff");
}

GfxDevice* DeviceOrNull()
{
    return HasActiveGraphicsDevice() ? ActiveGraphicsDevice() : nullptr;
}

void SetGlobalTexture(int32_t name, Texture* texture)
{
    Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties;
    if (sheet != nullptr)
        sheet->SetTexture(name, GetTexEnvTextureForTexture(texture));
}

Vector4f ToVector(const ColorRGBAf& color)
{
    return Vector4f(color.r, color.g, color.b, color.a);
}

ColorRGBAf ToActiveColorSpace(const ColorRGBAf& color)
{
    return IsLinearColorSpaceActive() ? GammaToLinearSpace(color) : color;
}

// A stored value that is not a number takes the lower bound.
float ClampNumber(float value, float lowest, float highest)
{
    return !(value >= lowest) ? lowest : std::min(value, highest);
}

InstanceID BuiltinSpotCookieID()
{
    return GetBuiltinResourceManager().GetResourceInstanceID(ClassID(Texture2D), kSpotCookieName);
}
} // namespace

RenderSettings::RenderSettings(MemoryLabel label)
    : LevelGameManager(label), m_Fog(false), m_FogColor(0.5f, 0.5f, 0.5f, 1.0f), m_FogMode(kFogExp2),
      m_FogDensity(0.01f), m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f),
      m_AmbientSkyColor(0.212f, 0.227f, 0.259f, 1.0f), m_AmbientEquatorColor(0.114f, 0.125f, 0.133f, 1.0f),
      m_AmbientGroundColor(0.047f, 0.043f, 0.035f, 1.0f), m_AmbientIntensity(1.0f), m_AmbientMode(kAmbientModeSkybox),
      m_HaloStrength(0.5f), m_FlareStrength(1.0f), m_FlareFadeSpeed(3.0f), m_DefaultReflectionMode(kDefaultReflectionSkybox),
      m_DefaultReflectionResolution(128), m_ReflectionBounces(1), m_ReflectionIntensity(1.0f)
{
}

void RenderSettings::InitializeClass()
{
    RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight");
    RegisterFieldRename("RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity");
    InternPropertyNames();
    InitializeLightManager();
    CreateReflectionProbes();
}

void RenderSettings::PostInitializeClass()
{
    if (HasActiveGraphicsDevice())
        InitializeBuiltinTextures();
}

void RenderSettings::CleanupClass()
{
    CleanupLightManager();
    DestroyReflectionProbes();
}

void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_FogMode = kFogExp2;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientSkyColor = ColorRGBAf(0.212f, 0.227f, 0.259f, 1.0f);
    m_AmbientEquatorColor = ColorRGBAf(0.114f, 0.125f, 0.133f, 1.0f);
    m_AmbientGroundColor = ColorRGBAf(0.047f, 0.043f, 0.035f, 1.0f);
    m_AmbientIntensity = 1.0f;
    m_AmbientMode = kAmbientModeSkybox;
    m_SkyboxMaterial = PPtr<Material>();
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_HaloTexture = PPtr<Texture2D>();
    m_SpotCookie = PPtr<Texture2D>(BuiltinSpotCookieID());
    m_DefaultReflectionMode = kDefaultReflectionSkybox;
    m_DefaultReflectionResolution = 128;
    m_ReflectionBounces = 1;
    m_ReflectionIntensity = 1.0f;
    m_CustomReflection = PPtr<Cubemap>();
    m_AmbientProbe.Clear();
    m_AmbientProbeInGamma.Clear();
    m_GeneratedSkyboxReflection = PPtr<Cubemap>();
    m_Sun = PPtr<Object>();
    UpdateAmbientProbe();
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_FogDensity = ClampNumber(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = ClampNumber(m_HaloStrength, 0.0f, 1.0f);
    m_DefaultReflectionResolution = std::max(m_DefaultReflectionResolution, 2);
    if (std::isnan(m_LinearFogStart))
        m_LinearFogStart = 0.0f;
    if (!(m_LinearFogEnd >= m_LinearFogStart + 0.01f))
        m_LinearFogEnd = m_LinearFogStart + 0.01f;
    m_ReflectionBounces = std::clamp(m_ReflectionBounces, 1, 5);
}

void RenderSettings::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    InternPropertyNames();
    SetGlobalTexture(gLightTextureB0, GetBuiltinAttenuationTexture());
    if (m_SpotCookie.Get() == nullptr)
        m_SpotCookie = PPtr<Texture2D>(BuiltinSpotCookieID());
    UpdateAmbientProbe();
    ApplyFog();
    ApplyHaloTexture();
    if (GfxDevice* device = DeviceOrNull())
        device->DisableLights(0);
    if ((int(mode) & 1) == 0)
        UpdateAllLights(0);
    ApplyDefaultReflection();
}

void RenderSettings::ComputeAmbientColors(ColorRGBAf& sky, ColorRGBAf& equator, ColorRGBAf& ground) const
{
    // Intensity first, conversion after: an intensity of 2 brightens before the curve.
    sky = ToActiveColorSpace(m_AmbientSkyColor * m_AmbientIntensity);
    equator = ToActiveColorSpace(m_AmbientEquatorColor * m_AmbientIntensity);
    ground = ToActiveColorSpace(m_AmbientGroundColor * m_AmbientIntensity);
}

void RenderSettings::UpdateAmbientProbe()
{
    m_FinalAmbientProbe.Clear();
    if (m_AmbientMode == kAmbientModeCustom || (m_AmbientMode == kAmbientModeSkybox && GetSkyboxMaterial() != nullptr))
    {
        const bool linear = IsLinearColorSpaceActive();
        const SphericalHarmonicsL2& probe = linear ? m_AmbientProbe : m_AmbientProbeInGamma;
        const float intensity = linear ? GammaToLinearSpace(m_AmbientIntensity) : m_AmbientIntensity;
        m_FinalAmbientProbe.AddScaled(probe, intensity);
        return;
    }
    ColorRGBAf sky, equator, ground;
    ComputeAmbientColors(sky, equator, ground);
    if (m_AmbientMode == kAmbientModeSkybox || m_AmbientMode == kAmbientModeFlat)
        equator = ground = sky;
    m_FinalAmbientProbe.AddAmbientLight(equator);
    m_FinalAmbientProbe.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), sky - equator);
    m_FinalAmbientProbe.AddDirectionalLight(Vector3f(0.0f, -1.0f, 0.0f), ground - equator);
}

void RenderSettings::ApplyFog()
{
    const int mode = m_Fog ? m_FogMode : kFogDisabled;
    Veltrace::SetSceneFogMode(mode);

    float start = kFogOffStart, end = kFogOffEnd, density = 0.0f;
    Vector4f parameters(0.0f, 0.0f, 0.0f, 0.0f);
    if (mode != kFogDisabled)
    {
        start = m_LinearFogStart;
        end = m_LinearFogEnd;
        density = m_FogDensity;
        parameters.x = density * kFogDensityExp2Factor;
        parameters.y = density * kFogDensityExpFactor;
        if (mode == kFogLinear)
        {
            const float span = end - start;
            const float k = std::fabs(span) > kMinimumLinearFogSpan ? 1.0f / span : 0.0f;
            parameters.z = -k;
            parameters.w = end * k;
        }
    }

    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    values.SetVectorParam(kFogStart, Vector4f(start, start, start, start));
    values.SetVectorParam(kFogEnd, Vector4f(end, end, end, end));
    values.SetVectorParam(kFogDensity, Vector4f(density, density, density, density));
    values.SetVectorParam(kFogParams, parameters);
    values.SetVectorParam(kFogColor, ToVector(ToActiveColorSpace(m_FogColor)));

    ShaderKeywordSet& keywords = GetGlobalShaderState().keywords;
    const char* const names[] = {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"};
    for (int i = 0; i < 3; ++i)
    {
        const int index = GetShaderKeywordIndex(names[i]);
        if (index < 0)
            continue;
        if (mode == i + 1)
            keywords.Enable(index);
        else
            keywords.Disable(index);
    }
}

void RenderSettings::SetupAmbient() const
{
    ColorRGBAf sky, equator, ground;
    ComputeAmbientColors(sky, equator, ground);
    if (GfxDevice* device = DeviceOrNull())
        device->SetAmbient(ToVector(GetAmbientLightColor()));
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    values.SetVectorParam(kAmbientSky, ToVector(sky));
    values.SetVectorParam(kAmbientEquator, ToVector(equator));
    values.SetVectorParam(kAmbientGround, ToVector(ground));
}

void RenderSettings::ApplyHaloTexture()
{
    InternPropertyNames();
    Texture2D* halo = m_HaloTexture.Get();
    SetGlobalTexture(gHaloFalloff, halo != nullptr ? halo : GetHaloTexture());
}

void RenderSettings::UpdateAllLights(int mode)
{
    // Every live light, listed or not: a disabled light drops its halo and flare here too.
    dynamic_array<Object*> lights(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(Light), &lights, false);
    for (Object* object : lights)
    {
        Light& light = *static_cast<Light*>(object);
        if (mode == 0)
            light.SetupCookie();
        if (mode == 0 || mode == 1)
            light.SetupHalo();
        if (mode == 0 || mode == 2)
            light.SetupFlare();
    }
}

void RenderSettings::ApplyDefaultReflection()
{
    const PPtr<Cubemap>& source =
        m_DefaultReflectionMode == kDefaultReflectionSkybox ? m_GeneratedSkyboxReflection : m_CustomReflection;
    if (ReflectionProbes* probes = GetReflectionProbesPtr())
        probes->SetDefaultReflection(source.Get(), m_ReflectionIntensity);
}

ColorRGBAf RenderSettings::GetAmbientLightColor() const
{
    return ToActiveColorSpace(m_AmbientSkyColor * m_AmbientIntensity) * 0.5f;
}

ColorRGBAf RenderSettings::GetAmbientSkyColorScaled() const
{
    return m_AmbientSkyColor * m_AmbientIntensity;
}

float RenderSettings::GetFogAmount(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    const float scaled = m_FogDensity * distance;
    return 1.0f - std::exp(-(scaled * scaled));
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    return m_SpotCookie.Get();
}

Light* RenderSettings::GetSun() const
{
    // The stored reference may name any object; only a light is taken as the sun.
    if (Light* sun = PPtr<Light>(m_Sun.GetInstanceID()).Get())
        return sun;
    return FindBrightestDirectionalLight(0);
}

Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial.Get();
}

void RenderSettings::SetSkyboxMaterial(const Material* material)
{
    m_SkyboxMaterial = PPtr<Material>(material);
}

template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    transfer.Transfer(m_Fog, "m_Fog", kHiddenMetaFlags);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kHiddenMetaFlags);
    transfer.Transfer(m_FogMode, "m_FogMode", kHiddenMetaFlags);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kHiddenMetaFlags);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kHiddenMetaFlags);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kHiddenMetaFlags);
    transfer.Transfer(m_AmbientSkyColor, "m_AmbientSkyColor");
    transfer.Transfer(m_AmbientEquatorColor, "m_AmbientEquatorColor");
    transfer.Transfer(m_AmbientGroundColor, "m_AmbientGroundColor");
    transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    transfer.Transfer(m_AmbientMode, "m_AmbientMode");
    transfer.Align();
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kHiddenMetaFlags);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    transfer.Transfer(m_DefaultReflectionMode, "m_DefaultReflectionMode");
    transfer.Transfer(m_DefaultReflectionResolution, "m_DefaultReflectionResolution");
    transfer.Transfer(m_ReflectionBounces, "m_ReflectionBounces");
    transfer.Transfer(m_ReflectionIntensity, "m_ReflectionIntensity");
    transfer.Transfer(m_CustomReflection, "m_CustomReflection", kHiddenMetaFlags);
    transfer.Transfer(m_AmbientProbe, "m_AmbientProbe");
    transfer.Transfer(m_AmbientProbeInGamma, "m_AmbientProbeInGamma");
    transfer.Transfer(m_GeneratedSkyboxReflection, "m_GeneratedSkyboxReflection", kHiddenMetaFlags);
    transfer.TransferWithTypeString(m_Sun, "m_Sun", "PPtr<Light>");

    if (transfer.IsOldVersionAtMost(1))
    {
        ColorRGBAf ambient = m_AmbientSkyColor;
        transfer.Transfer(ambient, "m_AmbientLight");
        m_AmbientSkyColor = m_AmbientEquatorColor = m_AmbientGroundColor = ambient;
        m_AmbientMode = kAmbientModeFlat;
    }
    if (transfer.IsOldVersionAtMost(2))
        m_AmbientProbeInGamma = m_AmbientProbe;
    if (transfer.IsOldVersionAtMost(4) && m_AmbientMode == kAmbientModeFlat)
        m_AmbientSkyColor = m_AmbientEquatorColor;
    if (transfer.IsOldVersionAtMost(5))
    {
        if (m_AmbientMode != kAmbientModeTrilight && IsLinearColorSpaceActive())
            m_AmbientIntensity = LinearToGammaSpace(m_AmbientIntensity);
        m_ReflectionIntensity = LinearToGammaSpace(m_ReflectionIntensity);
    }
}

RenderSettings& GetRenderSettings()
{
    return *static_cast<RenderSettings*>(ManagerByIndex(kRenderSettings));
}

RenderSettings* GetRenderSettingsPtr()
{
    Object* manager = OptionalManagerByIndex(kRenderSettings);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(RenderSettings)))
        return nullptr;
    return static_cast<RenderSettings*>(manager);
}

Light* GetRenderSettingsSun()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSun() : nullptr;
}

Texture2D* GetDefaultSpotCookie()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSpotCookie() : nullptr;
}
