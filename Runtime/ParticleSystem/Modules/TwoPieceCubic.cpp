#include "Runtime/ParticleSystem/Modules/TwoPieceCubic.h"
#include <algorithm>
#include <cmath>
#include "Runtime/ParticleSystem/Modules/IntegratedRange.h"

namespace
{
float Cubic(const float* s, float x)
{
    return ((s[0] * x + s[1]) * x + s[2]) * x + s[3];
}
} // namespace

bool TwoPieceCubic::IsValid(const AnimationCurveTpl<float>& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys > 3)
        return false;
    if (keys < 2)
        return true;
    return std::fabs(curve.GetKey(0).time) <= 0.0001f && std::fabs(curve.GetKey(keys - 1).time - 1.0f) <= 0.0001f;
}

bool TwoPieceCubic::Build(const AnimationCurveTpl<float>& curve, float scale)
{
    if (!IsValid(curve))
        return false;
    *this = TwoPieceCubic();
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        BuildConstant(curve.GetKey(0).value * scale);
        return true;
    }
    for (int i = 0; i < 2; ++i)
    {
        if (i + 1 < keys)
        {
            AnimationCurveTpl<float>::Cache cache;
            curve.CalculateCacheData(cache, i, i + 1, 0.0f);
            std::copy(cache.coeff, cache.coeff + 4, segments[i]);
        }
        else
        {
            std::copy(segments[0], segments[0] + 4, segments[1]);
        }
    }
    for (float* s : segments)
        for (int k = 0; k < 4; ++k)
            s[k] *= scale;
    splitTime = keys == 3 ? curve.GetKey(1).time : 1.0f;
    return true;
}

void TwoPieceCubic::BuildConstant(float value)
{
    *this = TwoPieceCubic();
    segments[0][3] = segments[1][3] = value;
}

void TwoPieceCubic::Integrate()
{
    for (float* s : segments)
    {
        s[0] /= 4;
        s[1] /= 3;
        s[2] /= 2;
    }
}

void TwoPieceCubic::DoubleIntegrate()
{
    const float* s0 = segments[0];
    const float split = splitTime;
    integralAtSplit = split * (s0[3] + split * (s0[2] / 2 + split * (s0[1] / 3 + split * s0[0] / 4)));
    for (float* s : segments)
    {
        s[0] /= 20;
        s[1] /= 12;
        s[2] /= 6;
        s[3] /= 2;
    }
}

float TwoPieceCubic::EvaluateIntegrated(float t) const
{
    const float ta = std::min(t, splitTime);
    const float tb = std::max(0.0f, t - splitTime);
    return ta * Cubic(segments[0], ta) + tb * Cubic(segments[1], tb);
}

float TwoPieceCubic::EvaluateDoubleIntegrated(float t) const
{
    const float ta = std::min(t, splitTime);
    const float tb = std::max(0.0f, t - splitTime);
    return ta * ta * Cubic(segments[0], ta) + tb * tb * Cubic(segments[1], tb) + tb * integralAtSplit;
}

void TwoPieceCubic::FindMinMaxIntegrated(float& outMin, float& outMax) const
{
    outMin = outMax = 0.0f;
    ExtendByIntegratedPiece(*this, segments[0], 0.0f, splitTime, outMin, outMax);
    ExtendByIntegratedPiece(*this, segments[1], splitTime, 1.0f, outMin, outMax);
}

void TwoPieceCubic::FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const
{
    SampleDoubleIntegratedRange(*this, outMin, outMax);
}
