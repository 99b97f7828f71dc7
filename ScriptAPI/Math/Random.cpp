#include "ScriptAPI/Math/Random.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<float()> gValue("OrvexEngine.Random::get_value()");
InternalCallBinding<float(float, float)> gRange("OrvexEngine.Random::Range(System.Single,System.Single)");
InternalCallBinding<int32_t(int32_t, int32_t)> gRangeInt("OrvexEngine.Random::RandomRangeInt(System.Int32,System.Int32)");
} // namespace

float Random::get_value()
{
    return gValue();
}

float Random::Range(float min, float max)
{
    return gRange(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return gRangeInt(min, max);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Random, "OrvexEngine.dll", "OrvexEngine", "Random", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_value);
    ORVEX_METHOD_OVERLOAD(Range, float (*)(float, float));
    ORVEX_METHOD_OVERLOAD(Range, int32_t (*)(int32_t, int32_t));
}
