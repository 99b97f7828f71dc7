#include "ScriptAPI/Math/Mathf.h"
#include <cmath>
#include <limits>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngineInternal
{
float MathfInternal::FloatMinNormal = 1.17549435e-38f;
float MathfInternal::FloatMinDenormal = 1.4e-45f;
bool MathfInternal::IsFlushToZeroEnabled = false;
} // namespace OrvexEngineInternal

namespace OrvexEngine
{
using OrvexEngineInternal::MathfInternal;

float Mathf::Epsilon = MathfInternal::IsFlushToZeroEnabled ? MathfInternal::FloatMinNormal : MathfInternal::FloatMinDenormal;

namespace
{
// Float to int as the phone's conversion does it: truncation, saturating out of range, NaN
// giving 0 (a plain C++ cast is undefined there).
int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
} // namespace

float Mathf::Sin(float f)
{
    return static_cast<float>(std::sin(static_cast<double>(f)));
}

float Mathf::Cos(float f)
{
    return static_cast<float>(std::cos(static_cast<double>(f)));
}

float Mathf::Tan(float f)
{
    return static_cast<float>(std::tan(static_cast<double>(f)));
}

float Mathf::Asin(float f)
{
    return static_cast<float>(std::asin(static_cast<double>(f)));
}

float Mathf::Acos(float f)
{
    return static_cast<float>(std::acos(static_cast<double>(f)));
}

float Mathf::Atan(float f)
{
    return static_cast<float>(std::atan(static_cast<double>(f)));
}

float Mathf::Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float Mathf::Pow(float f, float p)
{
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}

float Mathf::Log(float f)
{
    return static_cast<float>(std::log(static_cast<double>(f)));
}

float Mathf::Sqrt(float f)
{
    return std::sqrt(f);
}

float Mathf::Abs(float f)
{
    return std::fabs(f);
}

int32_t Mathf::Abs(int32_t value)
{
    // Negated as unsigned, so the smallest int wraps to itself without overflow.
    return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

float Mathf::Min(const ScriptArray<float>& values)
{
    const int32_t length = values.Length();
    if (length == 0)
        return 0.0f;
    float result = values[0];
    for (int32_t i = 1; i < length; ++i)
    {
        if (values[i] < result)
            result = values[i];
    }
    return result;
}

float Mathf::Max(const ScriptArray<float>& values)
{
    const int32_t length = values.Length();
    if (length == 0)
        return 0.0f;
    float result = values[0];
    for (int32_t i = 1; i < length; ++i)
    {
        if (values[i] > result)
            result = values[i];
    }
    return result;
}

float Mathf::Ceil(float f)
{
    return std::ceil(f);
}

float Mathf::Floor(float f)
{
    return std::floor(f);
}

float Mathf::Round(float f)
{
    return std::round(f);
}

int32_t Mathf::FloorToInt(float f)
{
    return TruncateToInt(Floor(f));
}

int32_t Mathf::RoundToInt(float f)
{
    return TruncateToInt(Round(f));
}

float Mathf::Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::InverseLerp(float from, float to, float value)
{
    if (from < to)
    {
        if (value < from)
            return 0.0f;
        if (value > to)
            return 1.0f;
        return (value - from) / (to - from);
    }
    if (!(from > to))
        return 0.0f;
    if (value < to)
        return 1.0f;
    if (value > from)
        return 0.0f;
    return 1.0f - (value - to) / (from - to);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b)
{
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngineInternal::MathfInternal, "OrvexEngine.dll", "OrvexEngineInternal", "MathfInternal",
                   ScriptingObject, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_STATIC_FIELD(FloatMinNormal);
    ORVEX_STATIC_FIELD(FloatMinDenormal);
    ORVEX_STATIC_FIELD(IsFlushToZeroEnabled);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Mathf, "OrvexEngine.dll", "OrvexEngine", "Mathf", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_STATIC_FIELD(Epsilon);
    ORVEX_METHOD(Sin);
    ORVEX_METHOD(Cos);
    ORVEX_METHOD(Tan);
    ORVEX_METHOD(Asin);
    ORVEX_METHOD(Acos);
    ORVEX_METHOD(Atan);
    ORVEX_METHOD(Atan2);
    ORVEX_METHOD(Sqrt);
    ORVEX_METHOD_OVERLOAD(Abs, float (*)(float));
    ORVEX_METHOD_OVERLOAD(Abs, int32_t (*)(int32_t));
    ORVEX_METHOD_OVERLOAD(Min, float (*)(float, float));
    ORVEX_METHOD_OVERLOAD(Min, float (*)(const ScriptArray<float>&));
    ORVEX_METHOD_OVERLOAD(Min, int32_t (*)(int32_t, int32_t));
    ORVEX_METHOD_OVERLOAD(Max, float (*)(float, float));
    ORVEX_METHOD_OVERLOAD(Max, float (*)(const ScriptArray<float>&));
    ORVEX_METHOD_OVERLOAD(Max, int32_t (*)(int32_t, int32_t));
    ORVEX_METHOD(Pow);
    ORVEX_METHOD(Log);
    ORVEX_METHOD(Ceil);
    ORVEX_METHOD(Floor);
    ORVEX_METHOD(Round);
    ORVEX_METHOD(FloorToInt);
    ORVEX_METHOD(RoundToInt);
    ORVEX_METHOD(Sign);
    ORVEX_METHOD_OVERLOAD(Clamp, float (*)(float, float, float));
    ORVEX_METHOD_OVERLOAD(Clamp, int32_t (*)(int32_t, int32_t, int32_t));
    ORVEX_METHOD(Clamp01);
    ORVEX_METHOD(Lerp);
    ORVEX_METHOD(MoveTowards);
    ORVEX_METHOD(SmoothStep);
    ORVEX_METHOD(InverseLerp);
    ORVEX_METHOD(Approximately);
}
