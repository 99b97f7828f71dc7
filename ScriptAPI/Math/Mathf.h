#pragma once
// Float maths helpers of the scripting API: clamping, interpolation, rounding, the
// trigonometric functions and a tolerant comparison.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngineInternal
{
// The float limits Mathf.Epsilon is chosen from.
class MathfInternal final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(MathfInternal)
public:
    static float FloatMinNormal;
    static float FloatMinDenormal;
    static bool IsFlushToZeroEnabled;
};
} // namespace OrvexEngineInternal

namespace OrvexEngine
{
class Mathf final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Mathf)
public:
    // The smallest normal float when denormals are flushed to zero, else the smallest denormal.
    static float Epsilon;

    // Through double precision; radians.
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Log(float f);
    static float Sqrt(float f);

    // The sign bit cleared.
    static float Abs(float f);
    // The smallest int stays itself.
    static int32_t Abs(int32_t value);
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // A null array raises NullReferenceException; an empty one gives 0.
    static float Min(const ScriptArray<float>& values);
    static float Max(const ScriptArray<float>& values);

    static float Ceil(float f);
    static float Floor(float f);
    // Halves away from zero.
    static float Round(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    // 1 for f >= 0 (and for -0), else -1 (NaN too).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // The min test comes first, so min > max gives min for small values.
    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    // A NaN stays NaN.
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : Min(1.0f, value); }
    static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
    static float InverseLerp(float from, float to, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // Within a relative 1e-6, or within 8 * Epsilon near zero.
    static bool Approximately(float a, float b);
};
} // namespace OrvexEngine
