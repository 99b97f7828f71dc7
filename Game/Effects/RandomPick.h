#pragma once
// A uniformly random element of a script array; the element type's default for an empty one.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Math/Random.h"

namespace Game
{
template <class T> T RandomElement(const ScriptArray<T>& values)
{
    if (values.Length() == 0)
        return T();
    return values.Get(OrvexEngine::Random::Range(0, values.Length()));
}
} // namespace Game
