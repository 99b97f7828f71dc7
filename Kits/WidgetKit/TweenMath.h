#pragma once
// The tweens' interpolation: linear and unclamped, so factors beyond [0, 1] extrapolate.
#include "ScriptAPI/Math/Vector3.h"

namespace widgetkit
{
inline float LerpUnclamped(float from, float to, float factor)
{
    return from + (to - from) * factor;
}

inline OrvexEngine::Vector3 LerpUnclamped(const OrvexEngine::Vector3& from, const OrvexEngine::Vector3& to, float factor)
{
    return OrvexEngine::Vector3(from.x * (1.0f - factor) + to.x * factor, from.y * (1.0f - factor) + to.y * factor,
                                from.z * (1.0f - factor) + to.z * factor);
}
} // namespace widgetkit
