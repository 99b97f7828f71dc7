#pragma once
// The range search both polynomial curve forms share, over any form with EvaluateIntegrated and
// EvaluateDoubleIntegrated.
#include <algorithm>
#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"

// Extends [lo, hi] by the integral at the turning points of one integrated piece p (the roots
// of its derivative, the curve itself) inside [start, end), and at end.
template <class Form>
void ExtendByIntegratedPiece(const Form& form, const float* p, float start, float end, float& lo, float& hi)
{
    float roots[3];
    const int count = CubicPolynomialRoots(roots, 4.0 * p[0], 3.0 * p[1], 2.0 * p[2], p[3]);
    for (int k = 0; k < count; ++k)
        if (start <= roots[k] + start && roots[k] + start < end)
        {
            const float v = form.EvaluateIntegrated(roots[k] + start);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const float v = form.EvaluateIntegrated(end);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// The double integral from (0, 0) over 20 samples every 0.05: cheaper than a quartic's roots.
template <class Form> void SampleDoubleIntegratedRange(const Form& form, float& lo, float& hi)
{
    lo = hi = 0.0f;
    float t = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        const float v = form.EvaluateDoubleIntegrated(t);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}
