#include "Runtime/Animation/Controller/AnimationMath.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include "Runtime/Core/Math/Simd/NeonIntrinsics.h"

namespace strovan
{
namespace math
{
namespace
{
float32x4_t Load(const float4& v)
{
    const float lanes[4] = {v.x, v.y, v.z, v.w};
    return vld1q_f32(lanes);
}

float4 Store(float32x4_t r)
{
    float lanes[4];
    vst1q_f32(lanes, r);
    return float4(lanes[0], lanes[1], lanes[2], lanes[3]);
}

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

float FromBits(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Nearest integer by adding and subtracting 2^23 with the sign of v.
float Nearest(float v)
{
    const float magic = std::copysign(8388608.0f, v);
    volatile float sum = v + magic;
    return sum - magic;
}

float SinTurns(float v)
{
    const float r = 0.25f - std::fabs(v - Nearest(v));
    const float r2 = r * r;
    return r * (6.28318548f + r2 * (-41.2831841f + r2 * 76.0354614f));
}
} // namespace

float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float4 Cross3(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}

float4 RsqrtRefined(const float4& v)
{
    const float32x4_t x = Load(v);
    float32x4_t e = vrsqrteq_f32(x);
    const uint32x4_t zero = vceqq_f32(x, vdupq_n_f32(0.0f));
    float32x4_t r = e;
    r = vmulq_f32(r, vrsqrtsq_f32(vmulq_f32(x, r), r));
    r = vmulq_f32(r, vrsqrtsq_f32(vmulq_f32(x, r), r));
    // The refinement turns the estimate's infinity into NaN; a zero length keeps the estimate.
    return Store(vbslq_f32(zero, e, r));
}

float4 RcpRefined(const float4& v)
{
    const float32x4_t x = Load(v);
    float32x4_t r = vrecpeq_f32(x);
    r = vmulq_f32(r, vrecpsq_f32(x, r));
    r = vmulq_f32(r, vrecpsq_f32(x, r));
    return Store(r);
}

float4 Normalize4(const float4& v)
{
    const float d = Dot4(v, v);
    return v * RsqrtRefined(float4(d, d, d, d));
}

float4 QuatMul(const float4& a, const float4& b)
{
    return float4(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                  a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

float4 QuatConj(const float4& q)
{
    return float4(-q.x, -q.y, -q.z, q.w);
}

float4 QuatRotate(const float4& q, const float4& v)
{
    const float4 r = QuatMul(QuatMul(q, float4(v.x, v.y, v.z, 0.0f)), QuatConj(q));
    return float4(r.x, r.y, r.z, 0.0f);
}

float4 QuatIdentity()
{
    return float4(0.0f, 0.0f, 0.0f, 1.0f);
}

float4 QuatAlignedTo(const float4& reference, const float4& q)
{
    return Dot4(reference, q) < 0.0f ? q * -1.0f : q;
}

xform XformMul(const xform& a, const xform& b)
{
    xform r;
    r.t = a.t + QuatRotate(a.q, a.s * b.t);
    r.q = Normalize4(QuatMul(a.q, b.q));
    r.s = a.s * b.s;
    return r;
}

xform XformMulNoScale(const xform& a, const xform& b)
{
    xform r;
    r.t = a.t + QuatRotate(a.q, b.t);
    r.q = Normalize4(QuatMul(a.q, b.q));
    return r;
}

xform XformInverse(const xform& x)
{
    xform r;
    r.q = QuatConj(x.q);
    r.s = RcpRefined(x.s);
    const float4 t = QuatRotate(r.q, x.t) * r.s;
    r.t = float4(-t.x, -t.y, -t.z, 0.0f);
    return r;
}

xform XformInverseNoScale(const xform& x)
{
    xform r;
    r.q = QuatConj(x.q);
    const float4 t = QuatRotate(r.q, x.t);
    r.t = float4(-t.x, -t.y, -t.z, 0.0f);
    return r;
}

void SinCosHalf(float h, float& sine, float& cosine)
{
    const float u = h * 0.159154937f;
    sine = SinTurns(u - 0.25f);
    cosine = SinTurns(u);
}

float Atan2Fast(float y, float x)
{
    const float ay = std::fabs(y);
    const float ax = std::fabs(x);
    const float lo = ay < ax ? ay : ax;
    float hi = ay > ax ? ay : ax;
    if (hi < 1.17549435e-38f)
        hi = 1.17549435e-38f;
    const float r = lo / hi;
    float a = r * (0.970562756f - 0.18951416f * r * r);
    if (ay > ax)
        a = 1.57079637f - a;
    if (x < 0.0f)
        a = 3.14159274f - a;
    return std::copysign(a, y);
}

float AsinFast(float v)
{
    const float a = std::fabs(v);
    const float r = 1.57045996f - std::sqrt(1.0f - a) * (1.57045996f - 0.202755004f * a + 0.047259599f * v * v);
    return std::copysign(r, v);
}

float AcosFast(float v)
{
    return 1.57079637f - AsinFast(v);
}

float Log2Fast(float x)
{
    const uint32_t bits = Bits(x);
    const float e = float(int32_t((bits >> 23) & 0xFF) - 127);
    const float m = FromBits((bits & 0x007FFFFFu) | 0x3F800000u) - 1.0f;
    return e + m * (1.4379071f + m * (-0.632288218f + m * 0.194381133f));
}

float Exp2Fast(float y)
{
    const float i = std::floor(y);
    const float f = y - i;
    int32_t exponent = int32_t(i) + 127;
    if (exponent < 0)
        exponent = 0;
    if (exponent > 255)
        exponent = 255;
    return (1.0f + 0.68227011f * f + 0.31772992f * f * f) * FromBits(uint32_t(exponent) << 23);
}

float Pow4Fast(float x)
{
    float y = 4.0f * Log2Fast(x);
    if (y < -127.0f)
        y = -127.0f;
    return Exp2Fast(y);
}
} // namespace math
} // namespace strovan
