#include "Runtime/Core/Math/Simd/MatrixKernels.h"
#include "Runtime/Core/Math/Simd/NeonIntrinsics.h"

namespace
{
using NeonKernels::Columns;
using NeonKernels::LoadColumns;

inline void StoreColumns(float* m, const Columns& c)
{
    vst1q_f32(m, c.c0);
    vst1q_f32(m + 4, c.c1);
    vst1q_f32(m + 8, c.c2);
    vst1q_f32(m + 12, c.c3);
}

// a's columns weighted by the four elements of one column of b.
inline float32x4_t MultiplyColumn(const Columns& a, float32x4_t column)
{
    float32x2_t lo = vget_low_f32(column);
    float32x2_t hi = vget_high_f32(column);
    float32x4_t r = vmulq_lane_f32(a.c0, lo, 0);
    r = vmlaq_lane_f32(r, a.c1, lo, 1);
    r = vmlaq_lane_f32(r, a.c2, hi, 0);
    r = vmlaq_lane_f32(r, a.c3, hi, 1);
    return r;
}

inline Columns Multiply(const Columns& a, const Columns& b)
{
    Columns r;
    r.c0 = MultiplyColumn(a, b.c0);
    r.c1 = MultiplyColumn(a, b.c1);
    r.c2 = MultiplyColumn(a, b.c2);
    r.c3 = MultiplyColumn(a, b.c3);
    return r;
}
} // namespace

void CopyMatrix4x4(const float* source, float* destination)
{
    StoreColumns(destination, LoadColumns(source));
}

void TransposeMatrix4x4(const float* source, float* destination)
{
    // The de-interleaving load gathers the rows, which are the transpose's columns.
    float32x4x4_t rows = vld4q_f32(source);
    vst1q_f32(destination, rows.val[0]);
    vst1q_f32(destination + 4, rows.val[1]);
    vst1q_f32(destination + 8, rows.val[2]);
    vst1q_f32(destination + 12, rows.val[3]);
}

void MultiplyMatrices4x4(const float* a, const float* b, float* out)
{
    Columns ca = LoadColumns(a);
    Columns cb = LoadColumns(b);
    StoreColumns(out, Multiply(ca, cb));
}

void MultiplyMatrixArray4x4(const float* a, const float* b, float* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const float* ai = a + 16 * i;
        const float* bi = b + 16 * i;
        Columns ca = LoadColumns(ai);
        Columns cb = LoadColumns(bi);
        if (i + 1 < count)
        {
            ORVEX_PREFETCH(ai + 16);
            ORVEX_PREFETCH(bi + 16);
        }
        StoreColumns(out + 16 * i, Multiply(ca, cb));
    }
}

void MultiplyMatrixArrayWithBase4x4(const float* base, const float* a, const float* b, float* out,
                                    size_t count)
{
    Columns cbase = LoadColumns(base);
    for (size_t i = 0; i < count; ++i)
    {
        const float* ai = a + 16 * i;
        const float* bi = b + 16 * i;
        Columns ca = LoadColumns(ai);
        Columns cb = LoadColumns(bi);
        if (i + 1 < count)
        {
            ORVEX_PREFETCH(ai + 16);
            ORVEX_PREFETCH(bi + 16);
        }
        StoreColumns(out + 16 * i, Multiply(cbase, Multiply(ca, cb)));
    }
}
