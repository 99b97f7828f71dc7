// Plain-loop references of the matrix kernels, in the kernels' arithmetic order.
#include "Runtime/Core/Math/Simd/MatrixKernels.h"

namespace
{
// Reads everything into locals first so that out may be a or b.
void Multiply(const float* a, const float* b, float* out)
{
    float r[16];
    for (int c = 0; c < 4; ++c)
    {
        for (int row = 0; row < 4; ++row)
        {
            float v = a[row] * b[4 * c];
            v = v + a[4 + row] * b[4 * c + 1];
            v = v + a[8 + row] * b[4 * c + 2];
            v = v + a[12 + row] * b[4 * c + 3];
            r[4 * c + row] = v;
        }
    }
    for (int i = 0; i < 16; ++i)
        out[i] = r[i];
}
} // namespace

void CopyMatrix4x4Scalar(const float* source, float* destination)
{
    float tmp[16];
    for (int i = 0; i < 16; ++i)
        tmp[i] = source[i];
    for (int i = 0; i < 16; ++i)
        destination[i] = tmp[i];
}

void TransposeMatrix4x4Scalar(const float* source, float* destination)
{
    float tmp[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            tmp[c + 4 * r] = source[r + 4 * c];
    for (int i = 0; i < 16; ++i)
        destination[i] = tmp[i];
}

void MultiplyMatrices4x4Scalar(const float* a, const float* b, float* out)
{
    Multiply(a, b, out);
}

void MultiplyMatrixArray4x4Scalar(const float* a, const float* b, float* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Multiply(a + 16 * i, b + 16 * i, out + 16 * i);
}

void MultiplyMatrixArrayWithBase4x4Scalar(const float* base, const float* a, const float* b, float* out,
                                          size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        float ab[16];
        Multiply(a + 16 * i, b + 16 * i, ab);
        Multiply(base, ab, out + 16 * i);
    }
}
