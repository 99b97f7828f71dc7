// The maths value types as game code uses them each frame: managed arithmetic beside the
// members that go through an internal call, and the text form that allocates.
#include <benchmark/benchmark.h>
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

using namespace OrvexEngine;

namespace
{
void RegisterOnce()
{
    static const bool registered = [] {
        RegisterScriptingLibrary();
        return true;
    }();
    (void)registered;
}

void BM_Vector3Arithmetic(benchmark::State& state)
{
    Vector3 position(1.0f, 2.0f, 3.0f);
    const Vector3 velocity(0.1f, -0.2f, 0.3f);
    for (auto _ : state)
    {
        position = Vector3::Lerp(position + velocity * 0.02f, Vector3::get_zero(), 0.01f);
        benchmark::DoNotOptimize(position.get_normalized());
    }
}
BENCHMARK(BM_Vector3Arithmetic);

void BM_QuaternionRotatesPoint(benchmark::State& state)
{
    RegisterOnce();
    const Quaternion rotation = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Vector3 point(1.0f, 0.0f, 0.0f);
    for (auto _ : state)
    {
        point = rotation * point;
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_QuaternionRotatesPoint);

void BM_QuaternionEulerRoundTrip(benchmark::State& state)
{
    RegisterOnce();
    float angle = 0.0f;
    for (auto _ : state)
    {
        angle = angle >= 359.0f ? 0.0f : angle + 1.0f;
        benchmark::DoNotOptimize(Quaternion::Euler(angle, 2.0f * angle, 0.0f).get_eulerAngles());
    }
}
BENCHMARK(BM_QuaternionEulerRoundTrip);

void BM_Vector3ToString(benchmark::State& state)
{
    const Vector3 v(1.25f, -2.5f, 1000.125f);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.ToString());
}
BENCHMARK(BM_Vector3ToString);
} // namespace
