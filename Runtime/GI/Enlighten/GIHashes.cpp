#include "Runtime/GI/Enlighten/GIHashes.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Shaders/Material.h"

namespace
{
const uint32_t kHashSalt = 0x0C02B212u;

struct HashChain
{
    Hash128 state;
    void Add(const void* data, size_t size)
    {
        SpookyHash128(data, size, &state.hashData.u64[0], &state.hashData.u64[1]);
    }
    template <class T>
    void Add(const T& value)
    {
        Add(&value, sizeof(T));
    }
};

int32_t Quantise(float value)
{
    return int32_t(value * 1000.0f + 0.5f);
}

Hash128 DigestOf(const void* data, size_t size)
{
    HashChain chain;
    chain.Add(data, size);
    return chain.state;
}

// The world matrix the light cached: the inverse of its rotation-and-translation cache.
Matrix4x4f LightWorldMatrix(const Light& light)
{
    Matrix4x4f world = light.GetWorldToLocalMatrix();
    world.TransposeInPlace();
    const Vector3f& position = light.GetWorldPosition();
    world.Get(3, 0) = world.Get(3, 1) = world.Get(3, 2) = 0.0f;
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    world.Get(3, 3) = 1.0f;
    return world;
}

int32_t LinearSpaceFlag()
{
    return GetActiveColorSpace() == 1 ? 1 : 0;
}

bool Less(const Hash128& a, const Hash128& b)
{
    return std::memcmp(a.hashData.u8, b.hashData.u8, 16) < 0;
}
} // namespace

Hash128 ComputeLightHash(const Light& light)
{
    HashChain chain;
    const int32_t type = light.GetType();
    chain.Add(type);
    Matrix4x4f world = LightWorldMatrix(light);
    if (type == kLightKindDirectional)
    {
        world.Get(0, 3) = world.Get(1, 3) = world.Get(2, 3) = 0.0f;
        world.Get(3, 3) = 1.0f;
    }
    int32_t quantised[16];
    for (int i = 0; i < 16; ++i)
        quantised[i] = Quantise(world[i]);
    chain.Add(DigestOf(quantised, sizeof(quantised)));
    chain.Add(light.GetRange());
    chain.Add(light.GetSpotAngle());
    const ColorRGBAf& color = light.GetColor();
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    chain.Add(rgba);
    chain.Add(light.GetIntensity());
    chain.Add(light.GetBounceIntensity());
    const int32_t shadows = light.GetShadows();
    chain.Add(shadows);
    const uint8_t zeros[8] = {};
    chain.Add(zeros, 4);
    chain.Add(zeros, 4);
    chain.Add(zeros, 8);
    chain.Add(kHashSalt);
    return chain.state;
}

Hash128 ComputeMaterialHash(const Material* material)
{
    if (material == nullptr)
        return Hash128();
    const OrvexPropertySheet& sheet = material->GetSavedProperties();
    std::vector<Hash128> properties;
    auto add = [&](int32_t name, const void* value, size_t size) {
        FastPropertyName property;
        property.index = name;
        const char* text = property.GetName();
        HashChain chain;
        chain.Add(text, std::strlen(text));
        chain.Add(value, size);
        properties.push_back(chain.state);
    };
    for (const auto& entry : sheet.m_TexEnvs)
    {
        const float value[4] = {entry.second.m_Scale.x, entry.second.m_Scale.y, entry.second.m_Offset.x,
                                entry.second.m_Offset.y};
        add(entry.first, value, sizeof(value));
    }
    for (const auto& entry : sheet.m_Floats)
        add(entry.first, &entry.second, sizeof(float));
    for (const auto& entry : sheet.m_Colors)
    {
        const float value[4] = {entry.second.r, entry.second.g, entry.second.b, entry.second.a};
        add(entry.first, value, sizeof(value));
    }
    std::sort(properties.begin(), properties.end(), Less);
    HashChain chain;
    if (!properties.empty())
        chain.Add(properties.data(), properties.size() * sizeof(Hash128));
    const uint32_t flags = material->GetLightmapFlags();
    chain.Add(flags);
    const std::string& keywords = material->GetShaderKeywordsString();
    chain.Add(keywords.data(), keywords.size());
    return chain.state;
}

Hash128 GetAmbientHash()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    if (settings == nullptr || settings->GetAmbientIntensity() <= 0.0f)
        return Hash128();
    const float intensity = settings->GetAmbientIntensity();
    const int mode = settings->GetAmbientMode();
    Material* skybox = mode == 0 ? settings->GetSkyboxMaterial() : nullptr;
    auto scaled = [intensity](const ColorRGBAf& c) {
        return std::vector<float>{c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity};
    };
    HashChain chain;
    if (skybox != nullptr)
    {
        Vector3f sun(0.0f, 0.0f, -1.0f);
        if (Light* light = settings->GetSun())
            sun = LightWorldMatrix(*light).MultiplyVector3(Vector3f(0.0f, 0.0f, -1.0f));
        const int32_t quantised[3] = {Quantise(sun.x), Quantise(sun.y), Quantise(sun.z)};
        HashChain skyChain;
        skyChain.state = ComputeMaterialHash(skybox);
        skyChain.Add(quantised, sizeof(quantised));
        chain.Add(skyChain.state);
        chain.Add(intensity);
        chain.Add(LinearSpaceFlag());
        chain.Add(kHashSalt);
        return chain.state;
    }
    if (mode == 0 || mode == 1)
    {
        for (const ColorRGBAf* color :
             {&settings->GetAmbientSkyColor(), &settings->GetAmbientEquatorColor(), &settings->GetAmbientGroundColor()})
        {
            const std::vector<float> value = scaled(*color);
            chain.Add(value.data(), value.size() * sizeof(float));
        }
        chain.Add(LinearSpaceFlag());
        chain.Add(kHashSalt);
        return chain.state;
    }
    const std::vector<float> sky = scaled(settings->GetAmbientSkyColor());
    if (sky[0] == 0.0f && sky[1] == 0.0f && sky[2] == 0.0f)
        return Hash128();
    chain.Add(sky.data(), sky.size() * sizeof(float));
    chain.Add(kHashSalt);
    return chain.state;
}
