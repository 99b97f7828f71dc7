#include "Runtime/GI/Light.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GI/LightHaloFlare.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
constexpr int kCubemapClassID = 89;
constexpr float kDegToRad = 0.01745329251994329577f;
constexpr float kRenderModeBias[3] = {0.0f, 1000.0f, -1000.0f};
// Built-in vectors and matrices the lighting passes write.
constexpr int kVecLightColor0 = 34;
constexpr int kMatLightMatrix0 = 14;
constexpr uint32_t kLightKeywordMask = (1u << kLightKeywordCount) - 1u;

LightHaloFlareManagers gHaloFlare;

void HandleTransformChanged(Object* receiver, int, MessageData*)
{
    static_cast<Light*>(receiver)->OnTransformChanged();
}

int32_t LightTexture0Name()
{
    static int32_t name = PropertyNameToIndex("_LightTexture0");
    return name;
}

uint8_t ToByte(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void SetLightHaloFlareManagers(const LightHaloFlareManagers* managers)
{
    gHaloFlare = managers != nullptr ? *managers : LightHaloFlareManagers();
}

const LightHaloFlareManagers& GetLightHaloFlareManagers()
{
    return gHaloFlare;
}

float CalculateLightQuadFac(float range)
{
    return 25.0f / (range * range);
}

float GetLightRenderModeBias(int renderMode)
{
    return renderMode >= 0 && renderMode < 3 ? kRenderModeBias[renderMode] : 0.0f;
}

Light::Light(MemoryLabel label)
    : Orvex::Behaviour(label), m_Type(kLightKindPoint), m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_Intensity(1.0f),
      m_Range(10.0f), m_SpotAngle(30.0f), m_CookieSize(10.0f), m_DrawHalo(false), m_ActuallyLightmapped(false),
      m_RenderMode(kLightRenderModeAuto), m_CullingMask(0xFFFFFFFFu), m_Lightmapping(4), m_BounceIntensity(1.0f),
      m_WorldToLocalMatrix(Matrix4x4f::identity), m_WorldPosition(0.0f, 0.0f, 0.0f),
      m_ConvertedFinalColor(1.0f, 1.0f, 1.0f, 1.0f), m_CotanHalfSpotAngle(3.7320508f),
      m_InvCosHalfSpotAngle(1.0352762f), m_LightTextureID(0), m_LightTextureProjection(kLightProjectionNone),
      m_LightKeyword(kLightKeywordPoint), m_HaloHandle(0), m_FlareHandle(-1),
      m_CommandBuffers(ORVEX_NEW(CommandBufferEventLists, kMemRenderer)(kLightEventCount)), m_DeviceLightValid(false)
{
}

Light::~Light()
{
    ReleaseCommandBuffers();
    ORVEX_DELETE(m_CommandBuffers, kMemRenderer);
}

void Light::InitializeClass()
{
    RegisterMessageHandler(ClassID(Light), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
}

void Light::ReleaseCommandBuffers()
{
    if (m_CommandBuffers != nullptr)
        m_CommandBuffers->RemoveAll();
}

void Light::Reset()
{
    Super::Reset();
    m_Type = kLightKindPoint;
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows = ShadowSettings();
    m_DrawHalo = false;
    m_RenderMode = kLightRenderModeAuto;
    m_CullingMask = 0xFFFFFFFFu;
    m_Lightmapping = 4;
    m_BounceIntensity = 1.0f;
    m_CotanHalfSpotAngle = 3.7320508f;
    m_InvCosHalfSpotAngle = 1.0352762f;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Texture* cookie = GetCookie())
    {
        const bool cube = cookie->GetClassID() == kCubemapClassID;
        if (m_Type == kLightKindPoint ? !cube : cube)
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightKindSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", this);
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Type = std::clamp(m_Type, 0, 3);
    if (m_Lightmapping != 1 && m_Lightmapping != 2 && m_Lightmapping != 4)
        m_Lightmapping = 4;
    // Written so that a stored NaN takes the lower bound too.
    m_Range = m_Range > 0.0f ? m_Range : 0.0f;
    m_SpotAngle = m_SpotAngle >= 1.0f ? std::min(m_SpotAngle, 179.0f) : 1.0f;
    m_CookieSize = m_CookieSize > 0.0f ? m_CookieSize : 0.0f;
    m_Shadows.m_Bias = m_Shadows.m_Bias > 0.0f ? std::min(m_Shadows.m_Bias, 10.0f) : 0.0f;
    m_Shadows.m_NormalBias = m_Shadows.m_NormalBias > 0.0f ? std::min(m_Shadows.m_NormalBias, 3.0f) : 0.0f;
}

bool Light::IsEnabledOnActiveObject() const
{
    Orvex::GameObject* go = GetGameObjectPtr();
    return GetEnabled() && go != nullptr && go->IsActiveInHierarchy();
}

void Light::UpdateTransformCache()
{
    Orvex::GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_WorldPosition = position;
    m_WorldToLocalMatrix.SetTRInverse(position, rotation);
}

void Light::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    if ((int(mode) & 1) == 0 && IsEnabledOnActiveObject())
        UpdateTransformCache();
    m_DeviceLightValid = false;
    Precalc();
}

void Light::AddToManager()
{
    UpdateTransformCache();
    if (LightManager* manager = GetLightManagerPtr())
        manager->AddLight(this);
    SetupHalo();
    SetupFlare();
}

void Light::RemoveFromManager()
{
    if (IsInList())
        RemoveFromList();
    if (m_HaloHandle != 0)
    {
        if (gHaloFlare.deleteHalo != nullptr)
            gHaloFlare.deleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        if (gHaloFlare.deleteFlare != nullptr)
            gHaloFlare.deleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::OnTransformChanged()
{
    if (IsAddedToManager())
    {
        UpdateTransformCache();
        Precalc();
    }
    m_DeviceLightValid = false;
}

void Light::SetType(int type)
{
    m_Type = type;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = intensity;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetRange(float range)
{
    m_Range = range;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetSpotAngle(float degrees)
{
    m_SpotAngle = degrees;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetCookieSize(float size)
{
    m_CookieSize = size;
    Precalc();
}

void Light::SetShadows(int type)
{
    m_Shadows.m_Type = type;
}

void Light::SetCookie(Texture* cookie)
{
    m_Cookie = PPtr<Texture>(cookie);
    Precalc();
}

void Light::SetDrawHalo(bool draw)
{
    m_DrawHalo = draw;
    SetupHalo();
}

void Light::SetFlareInstanceID(InstanceID flare)
{
    m_Flare.m_InstanceID = flare;
    SetupFlare();
}

Texture* Light::GetCookie() const
{
    return m_Cookie.Get();
}

int Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

LightmapState Light::GetLightmapState() const
{
    if (m_Type == kLightKindArea)
        return kLightFullyBaked;
    if (!m_ActuallyLightmapped)
        return kLightNotLightmapped;
    return m_Lightmapping == 1 ? kLightMixed : kLightFullyBaked;
}

int Light::GetLightmappingForBake() const
{
    return m_Type == kLightKindArea ? 2 : m_Lightmapping;
}

bool Light::IsValidToRender() const
{
    if (m_Type == kLightKindSpot)
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    if (m_Type == kLightKindPoint)
        return m_Range >= 1e-8f;
    return true;
}

float Light::GetLuminance() const
{
    return m_Intensity * (0.3f * m_Color.r + 0.59f * m_Color.g + 0.11f * m_Color.b);
}

Vector3f Light::GetForward() const
{
    // The world-to-light matrix is a pure rotation and translation: its third row is the
    // light's +Z axis in world space.
    return Vector3f(m_WorldToLocalMatrix[2], m_WorldToLocalMatrix[6], m_WorldToLocalMatrix[10]);
}

float Light::AttenuateApprox(float sqrDistance) const
{
    return 1.0f / (1.0f + sqrDistance * CalculateLightQuadFac(m_Range));
}

void Light::Precalc()
{
    ColorRGBAf color = m_Color * m_Intensity;
    if (IsLinearColorSpaceActive())
        color = GammaToLinearSpace(color);
    m_ConvertedFinalColor = color;
    const float half = m_SpotAngle * 0.5f * kDegToRad;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
    SetupCookie();
    SetupHalo();
    SetupFlare();
}

void Light::SetupCookie()
{
    const InstanceID cookie = m_Cookie.GetInstanceID();
    switch (m_Type)
    {
        case kLightKindPoint:
            if (cookie != 0)
            {
                m_LightTextureID = cookie;
                m_LightKeyword = kLightKeywordPointCookie;
            }
            else
            {
                Texture2D* attenuation = GetBuiltinAttenuationTexture();
                m_LightTextureID = attenuation != nullptr ? attenuation->GetInstanceID() : 0;
                m_LightKeyword = kLightKeywordPoint;
            }
            m_LightTextureProjection = kLightProjectionPoint;
            break;
        case kLightKindDirectional:
            m_LightTextureID = cookie;
            m_LightTextureProjection = cookie != 0 ? kLightProjectionDirectionalCookie : kLightProjectionNone;
            m_LightKeyword = cookie != 0 ? kLightKeywordDirectionalCookie : kLightKeywordDirectional;
            break;
        case kLightKindSpot:
            if (cookie != 0)
                m_LightTextureID = cookie;
            else
            {
                Texture2D* spot = IsEnabledOnActiveObject() ? GetDefaultSpotCookie() : nullptr;
                m_LightTextureID = spot != nullptr ? spot->GetInstanceID() : 0;
            }
            m_LightTextureProjection = kLightProjectionSpot;
            m_LightKeyword = kLightKeywordSpot;
            break;
        default:
            break;
    }
}

void Light::SetupHalo()
{
    Orvex::GameObject* go = GetGameObjectPtr();
    if (m_DrawHalo && IsEnabledOnActiveObject())
    {
        RenderSettings* settings = GetRenderSettingsPtr();
        const float s = settings != nullptr ? settings->GetHaloStrength() : 0.0f;
        if (m_HaloHandle == 0)
        {
            m_HaloHandle = gHaloFlare.addHalo != nullptr ? gHaloFlare.addHalo() : 0;
            if (m_HaloHandle == 0)
                return;
        }
        const ColorRGBAf color = m_Color * m_Intensity * LinearToGammaSpace(s);
        if (gHaloFlare.updateHalo != nullptr)
            gHaloFlare.updateHalo(m_HaloHandle, m_WorldPosition,
                                  ColorRGBA32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)),
                                  s * m_Range, go->GetLayerMask());
        return;
    }
    if (m_HaloHandle != 0)
    {
        if (gHaloFlare.deleteHalo != nullptr)
            gHaloFlare.deleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::SetupFlare()
{
    const bool flare = m_Flare.m_InstanceID != 0 && gHaloFlare.isFlare != nullptr && gHaloFlare.isFlare(m_Flare.m_InstanceID);
    if (flare && IsEnabledOnActiveObject())
    {
        const bool directional = m_Type == kLightKindDirectional;
        const Vector3f where = directional ? GetForward() : m_WorldPosition;
        if (m_FlareHandle == -1)
        {
            m_FlareHandle = gHaloFlare.addFlare != nullptr ? gHaloFlare.addFlare() : -1;
            if (m_FlareHandle == -1)
                return;
        }
        RenderSettings* settings = GetRenderSettingsPtr();
        if (gHaloFlare.updateFlare != nullptr)
            gHaloFlare.updateFlare(m_FlareHandle, m_Flare.m_InstanceID, where, directional,
                                   settings != nullptr ? settings->GetFlareStrength() : 1.0f, m_Color * m_Intensity,
                                   settings != nullptr ? settings->GetFlareFadeSpeed() : 3.0f,
                                   GetGameObjectPtr()->GetLayerMask(), 6u);
        return;
    }
    if (m_FlareHandle != -1)
    {
        if (gHaloFlare.deleteFlare != nullptr)
            gHaloFlare.deleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::SetupLightColorAndTexture(GlobalShaderState& state, float scale) const
{
    const ColorRGBAf color = m_ConvertedFinalColor * scale;
    GetBuiltinShaderValues().SetVectorParam(kVecLightColor0, Vector4f(color.r, color.g, color.b, color.a));
    if (m_LightTextureID == 0 || state.properties == nullptr)
        return;
    if (Texture* texture = ResolvePPtrAs<Texture>(m_LightTextureID, 0))
        state.properties->SetTexture(LightTexture0Name(), GetTexEnvTextureForTexture(texture));
}

void Light::SetLightKeyword(GlobalShaderState& state) const
{
    uint32_t& bits = state.keywords.bits[0];
    bits = (bits & ~kLightKeywordMask) | (1u << m_LightKeyword);
}

void Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    const float invRange = m_Range > 0.0f ? 1.0f / m_Range : 0.0f;
    Matrix4x4f scale;
    switch (m_LightTextureProjection)
    {
        case kLightProjectionSpot:
        {
            scale.SetScale(Vector3f(invRange, invRange, invRange));
            Matrix4x4f projection = Matrix4x4f::identity;
            // Column-major: element (row 3, column 2) and (row 3, column 3).
            projection[2 * 4 + 3] = 2.0f / m_CotanHalfSpotAngle;
            projection[3 * 4 + 3] = 0.0f;
            Matrix4x4f scaled;
            MultiplyMatrices4x4(&scale, &worldToLight, &scaled);
            MultiplyMatrices4x4(&projection, &scaled, &out);
            break;
        }
        case kLightProjectionPoint:
            scale.SetScale(Vector3f(invRange, invRange, invRange));
            MultiplyMatrices4x4(&scale, &worldToLight, &out);
            break;
        case kLightProjectionDirectionalCookie:
        {
            const float inv = m_CookieSize > 0.0f ? 1.0f / m_CookieSize : 0.0f;
            scale.SetScale(Vector3f(inv, inv, 0.0f));
            Matrix4x4f translate;
            translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
            Matrix4x4f scaled;
            MultiplyMatrices4x4(&scale, &worldToLight, &scaled);
            MultiplyMatrices4x4(&translate, &scaled, &out);
            break;
        }
        default:
            break;
    }
}

bool Light::ComputeDeviceLight(DeviceLight& out) const
{
    const Vector3f forward = GetForward();
    switch (m_Type)
    {
        case kLightKindSpot:
            out.position[0] = m_WorldPosition.x, out.position[1] = m_WorldPosition.y, out.position[2] = m_WorldPosition.z;
            out.position[3] = 1.0f;
            out.spotDirection[0] = forward.x, out.spotDirection[1] = forward.y, out.spotDirection[2] = forward.z;
            out.spotDirection[3] = 0.0f;
            out.quadAtten = CalculateLightQuadFac(m_Range);
            out.spotAngle = m_SpotAngle;
            break;
        case kLightKindDirectional:
            out.position[0] = forward.x, out.position[1] = forward.y, out.position[2] = forward.z;
            out.position[3] = 0.0f;
            out.spotDirection[0] = 1.0f, out.spotDirection[1] = 0.0f, out.spotDirection[2] = 0.0f;
            out.spotDirection[3] = 0.0f;
            out.quadAtten = 0.0f;
            out.spotAngle = -1.0f;
            break;
        case kLightKindPoint:
            out.position[0] = m_WorldPosition.x, out.position[1] = m_WorldPosition.y, out.position[2] = m_WorldPosition.z;
            out.position[3] = 1.0f;
            out.spotDirection[0] = 1.0f, out.spotDirection[1] = 0.0f, out.spotDirection[2] = 0.0f;
            out.spotDirection[3] = 0.0f;
            out.quadAtten = CalculateLightQuadFac(m_Range);
            out.spotAngle = -1.0f;
            break;
        case kLightKindArea:
            break;
        default:
            // Nothing partly filled reaches the device.
            ErrorStringObject("Unsupported light type", this);
            return false;
    }
    out.type = m_Type;
    out.color[0] = m_ConvertedFinalColor.r, out.color[1] = m_ConvertedFinalColor.g;
    out.color[2] = m_ConvertedFinalColor.b, out.color[3] = m_ConvertedFinalColor.a;
    out.range = m_Range;
    return true;
}

void Light::SetupVertexLight(GfxDevice& device, int slot, float scale)
{
    if (!m_DeviceLightValid)
    {
        if (!ComputeDeviceLight(m_CachedDeviceLight))
            return;
        m_DeviceLightValid = true;
    }
    GfxVertexLight light;
    light.position = Vector3f(m_CachedDeviceLight.position[0], m_CachedDeviceLight.position[1],
                              m_CachedDeviceLight.position[2]);
    light.direction = Vector3f(m_CachedDeviceLight.spotDirection[0], m_CachedDeviceLight.spotDirection[1],
                               m_CachedDeviceLight.spotDirection[2]);
    light.color = ColorRGBAf(m_ConvertedFinalColor.r * scale, m_ConvertedFinalColor.g * scale,
                             m_ConvertedFinalColor.b * scale, 1.0f);
    light.range = m_CachedDeviceLight.range;
    light.attenuationFactor = m_CachedDeviceLight.quadAtten;
    light.spotAngle = m_CachedDeviceLight.spotAngle;
    light.type = m_CachedDeviceLight.type;
    device.SetLight(slot, light);
}
