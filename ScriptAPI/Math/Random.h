#pragma once
// Random numbers for scripts from the engine's one global generator (main thread only).
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class Random final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Random)
public:
    // Uniform in [0, 1], both ends included.
    static float get_value();
    // Between min and max, both ends included; min > max is allowed.
    static float Range(float min, float max);
    // min included, max excluded; min > max gives (max, min]; min == max gives min without
    // advancing the generator.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }

private:
    static int32_t RandomRangeInt(int32_t min, int32_t max);
};
} // namespace OrvexEngine
