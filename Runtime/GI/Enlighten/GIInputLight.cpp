#include "Runtime/GI/Enlighten/GIInputLight.h"
#include <cmath>
#include "Platform/GIKit/Systems.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GI/Light.h"
#include "Runtime/Graphics/BuiltinTextureContent.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

namespace
{
const float kFalloffDistances[16] = {1.0f,       1.0f,       0.6813852f, 0.5345225f, 0.4432026f, 0.3779645f,
                                     0.3273268f, 0.2857143f, 0.25f,      0.2182179f, 0.1889822f, 0.1611646f,
                                     0.1336306f, 0.1048285f, 0.07142857f, 0.0f};

Enlighten::LightFalloffTable MakeFalloffTable()
{
    Enlighten::LightFalloffTable table;
    for (int i = 0; i < 15; ++i)
        table.values[i] = LightAttenuateNormalized(kFalloffDistances[i] * kFalloffDistances[i]);
    return table;
}
} // namespace

const Enlighten::LightFalloffTable* GetGILightFalloffTable()
{
    static const Enlighten::LightFalloffTable table = MakeFalloffTable();
    return &table;
}

bool ConvertLightToInputLight(const Light& light, Enlighten::InputLight& out)
{
    const int type = light.GetType();
    if (type >= kLightKindArea || type < 0)
    {
        out.type = -1;
        return false;
    }
    out.type = type == kLightKindSpot ? 0 : type == kLightKindDirectional ? 2 : 1;
    if (light.GetBounceIntensity() == 0.0f)
        return false;
    const Vector3f& position = light.GetWorldPosition();
    out.position[0] = position.x;
    out.position[1] = position.y;
    out.position[2] = position.z;
    out.position[3] = 1.0f;
    const Vector3f forward = type == kLightKindPoint ? Vector3f(0.0f, 0.0f, 0.0f) : light.GetForward();
    out.direction[0] = forward.x;
    out.direction[1] = forward.y;
    out.direction[2] = forward.z;
    out.direction[3] = 0.0f;
    const ColorRGBAf& color = light.GetColor();
    const float scale = light.GetIntensity() * light.GetBounceIntensity();
    out.color[0] = GammaToLinearSpace(color.r * scale);
    out.color[1] = GammaToLinearSpace(color.g * scale);
    out.color[2] = GammaToLinearSpace(color.b * scale);
    out.color[3] = color.a * scale;
    out.reserved = 0;
    out.range = light.GetRange();
    if (type == kLightKindSpot)
    {
        const double half = double(light.GetSpotAngle()) * 3.14159265358979323846 / 360.0;
        out.outerAngle = float(light.GetSpotAngle() / 360.0f * 2.0f * 3.14159265f);
        out.innerAngle = float(2.0 * std::atan(0.71875 * std::tan(half)));
    }
    else
    {
        out.outerAngle = 0.0f;
        out.innerAngle = 0.0f;
    }
    out.falloff = GetGILightFalloffTable();
    return true;
}
