#pragma once
// Private to the kernel sources: the NEON intrinsics, native on ARM and through SIMDe elsewhere.
// Never include this from a public header.
#if defined(__ARM_NEON) || defined(__ARM_NEON__)
#include <arm_neon.h>
#else
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/arm/neon.h>
// Older SIMDe releases lack the by-lane multiply-accumulate; the same non-fused arithmetic.
#ifndef vmlaq_lane_f32
#define vmlaq_lane_f32(a, b, v, lane) vmlaq_f32((a), (b), vdupq_lane_f32((v), (lane)))
#endif
#endif

#define ORVEX_PREFETCH(address) __builtin_prefetch(address)

namespace NeonKernels
{
// The four columns of a column-major 4x4 matrix, one register each.
struct Columns
{
    float32x4_t c0, c1, c2, c3;
};

inline Columns LoadColumns(const float* m)
{
    Columns c;
    c.c0 = vld1q_f32(m);
    c.c1 = vld1q_f32(m + 4);
    c.c2 = vld1q_f32(m + 8);
    c.c3 = vld1q_f32(m + 12);
    return c;
}

// col3 + col0 x + col1 y + col2 z; lane 3 is not part of the result.
inline float32x4_t TransformPoint(const Columns& m, float32x2_t xy, float32x2_t zz)
{
    float32x4_t r = vmlaq_lane_f32(m.c3, m.c0, xy, 0);
    r = vmlaq_lane_f32(r, m.c1, xy, 1);
    return vmlaq_lane_f32(r, m.c2, zz, 0);
}

inline float32x4_t TransformDirection(const Columns& m, float32x2_t xy, float32x2_t zz)
{
    float32x4_t r = vmulq_lane_f32(m.c0, xy, 0);
    r = vmlaq_lane_f32(r, m.c1, xy, 1);
    return vmlaq_lane_f32(r, m.c2, zz, 0);
}

// Three floats. With overlap the fourth lane lands on the next field, which is stored afterwards;
// without it (the end of the output) exactly twelve bytes are written.
inline void Store3(float* d, float32x4_t v, bool overlap)
{
    if (overlap)
    {
        vst1q_f32(d, v);
    }
    else
    {
        vst1_f32(d, vget_low_f32(v));
        vst1q_lane_f32(d + 2, v, 2);
    }
}

} // namespace NeonKernels
