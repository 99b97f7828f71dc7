#include "Runtime/Shaders/MaterialColorSpace.h"
#include <cmath>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.2f);
}

uint8_t GammaToLinearSpaceByte(uint8_t value)
{
    const float linear = GammaToLinearSpace(float(value) / 255.0f);
    return uint8_t(std::lround(std::fmin(std::fmax(linear, 0.0f), 1.0f) * 255.0f));
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    // The exponent is the single-precision 0.41666, as stored values were made with it.
    if (value < 1.0f)
        return 1.055f * std::pow(value, 0.41666f) - 0.055f;
    return std::pow(value, 0.45454545f);
}

ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

bool IsLinearColorSpaceActive()
{
    return GetActiveColorSpace() == 1;
}
