#include "Runtime/Shaders/BuiltinTimeShaderParams.h"
#include <cmath>
#include <cstring>
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
enum
{
    kTime = 68,
    kSinTime = 69,
    kCosTime = 70,
    kPiTime = 71,
    kDeltaTime = 72,
    kColorSpaceGrey = 82,
    kColorSpaceDouble = 83,
    kColorSpaceLuminance = 84,
    kLightGammaCorrection = 85,
    kColorSpaceDielectricSpec = 96,
};
constexpr float kPi = 3.14159265358979323846f;

float FromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

float LimitDelta(float value)
{
    return value < 0.005f ? 0.005f : (value > 0.2f ? 0.2f : value);
}
} // namespace

void UpdateBuiltinTimeShaderParams(float t, float dt, float smoothDt, int colorSpace)
{
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    dt = LimitDelta(dt);
    smoothDt = LimitDelta(smoothDt);
    values.SetVectorParam(kTime, Vector4f(t * 0.05f, t, 2.0f * t, 3.0f * t));
    values.SetVectorParam(kSinTime, Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t)));
    values.SetVectorParam(kCosTime, Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t)));
    values.SetVectorParam(kPiTime, Vector4f(std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
                                            std::fmod(4.0f * t, kPi)));
    values.SetVectorParam(kDeltaTime, Vector4f(dt, 1.0f / dt, smoothDt, 1.0f / smoothDt));
    if (colorSpace == 1)
    {
        const float grey = FromBits(0x3E5B2D9Au);
        const float twice = FromBits(0x4093088Du);
        const float dielectric = FromBits(0x3D23D931u);
        values.SetVectorParam(kColorSpaceGrey, Vector4f(grey, grey, grey, 0.5f));
        values.SetVectorParam(kColorSpaceDouble, Vector4f(twice, twice, twice, 2.0f));
        values.SetVectorParam(kColorSpaceDielectricSpec, Vector4f(dielectric, dielectric, dielectric, 1.0f - dielectric));
        values.SetVectorParam(kColorSpaceLuminance, Vector4f(FromBits(0x3D228981u), FromBits(0x3EEA81D5u),
                                                             FromBits(0x3BC7C57Bu), 1.0f));
    }
    else
    {
        const float dielectric = FromBits(0x3E623972u);
        values.SetVectorParam(kColorSpaceGrey, Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
        values.SetVectorParam(kColorSpaceDouble, Vector4f(2.0f, 2.0f, 2.0f, 2.0f));
        values.SetVectorParam(kColorSpaceDielectricSpec, Vector4f(dielectric, dielectric, dielectric, 1.0f - dielectric));
        values.SetVectorParam(kColorSpaceLuminance, Vector4f(0.22f, 0.707f, 0.071f, 0.0f));
    }
    if (colorSpace == 0)
        values.SetVectorParam(kLightGammaCorrection, Vector4f(FromBits(0x3F1451CDu), FromBits(0x3CB25FBAu),
                                                              FromBits(0x42C20301u), FromBits(0x3F19A9D9u)));
    else
        values.SetVectorParam(kLightGammaCorrection,
                              Vector4f(kPi / 4.0f, 1.0f / (2.0f * kPi), 8.0f, FromBits(0x3F4C4229u)));
}

void UpdateBuiltinTimeShaderParams(float time)
{
    const TimeSourceInterface* source = GetTimeSource();
    if (time < 0.0f)
        time = source != nullptr ? float(source->GetTimeSinceLevelLoad()) : 0.0f;
    UpdateBuiltinTimeShaderParams(time, source != nullptr ? source->GetDeltaTime() : 0.0f,
                                  source != nullptr ? source->GetSmoothDeltaTime() : 0.0f,
                                  GetActiveColorSpace());
}
