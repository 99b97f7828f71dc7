#include "Platform/GIKit/RGBM.h"
#include <algorithm>
#include <cmath>

namespace Enlighten
{
namespace
{
uint8_t ToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void EncodeRGBM(const float color[3], float range, uint8_t out[4])
{
    if (!(range > 0.0f))
    {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    // NaN channels count as 0.
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = color[i] > 0.0f ? color[i] : 0.0f;
    const float largest = std::max({c[0], c[1], c[2], 1e-6f});
    const float m = std::clamp(std::ceil(largest / range * 255.0f) / 255.0f, 1.0f / 255.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        out[i] = ToByte(c[i] / (m * range));
    out[3] = ToByte(m);
}

void DecodeRGBM(const uint8_t texel[4], float range, float color[3])
{
    const float m = texel[3] / 255.0f * range;
    for (int i = 0; i < 3; ++i)
        color[i] = texel[i] / 255.0f * m;
}
} // namespace Enlighten
