#pragma once
// Shared helpers of the maths tests.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace MathTest
{
inline Matrix4x4f MakeMatrix(std::initializer_list<float> columnMajor)
{
    Matrix4x4f m{};
    int i = 0;
    for (float v : columnMajor)
        m[i++] = v;
    return m;
}

// Every element set to a value no setter produces, to see that a setter writes all of them.
inline Matrix4x4f GarbageMatrix()
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = 12345.0f + float(i);
    return m;
}

inline Matrix4x4f RandomMatrix(std::mt19937& rng, float range = 2.0f)
{
    std::uniform_real_distribution<float> d(-range, range);
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = d(rng);
    return m;
}

inline Quaternionf RandomRotation(std::mt19937& rng)
{
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    Quaternionf q(d(rng), d(rng), d(rng), d(rng));
    return Normalize(q);
}

inline Vector3f RandomVector(std::mt19937& rng, float range = 5.0f)
{
    std::uniform_real_distribution<float> d(-range, range);
    return Vector3f(d(rng), d(rng), d(rng));
}

inline ::testing::AssertionResult MatricesNear(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
    {
        if (!(std::fabs(a[i] - b[i]) <= epsilon))
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VectorsNear(const Vector3f& a, const Vector3f& b, float epsilon)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(a[i] - b[i]) <= epsilon))
            return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                 << b.x << ", " << b.y << ", " << b.z << ")";
    }
    return ::testing::AssertionSuccess();
}

// Same rotation: q or -q.
inline ::testing::AssertionResult SameRotation(const Quaternionf& a, const Quaternionf& b, float epsilon)
{
    const Quaternionf c = Dot(a, b) < 0.0f ? -b : b;
    for (int i = 0; i < 4; ++i)
    {
        if (!(std::fabs(a[i] - c[i]) <= epsilon))
            return ::testing::AssertionFailure()
                   << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
                   << b.y << ", " << b.z << ", " << b.w << ")";
    }
    return ::testing::AssertionSuccess();
}

inline uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

inline float BitsFloat(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Distance in units in the last place between two finite floats.
inline int64_t UlpDistance(float a, float b)
{
    auto ordered = [](float f)
    {
        int32_t i;
        std::memcpy(&i, &f, 4);
        return i < 0 ? int64_t(INT32_MIN) - int64_t(i) : int64_t(i);
    };
    const int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}
} // namespace MathTest
