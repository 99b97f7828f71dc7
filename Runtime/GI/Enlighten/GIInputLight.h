#pragma once
// The kit's record of a light that bounces: kit type, position, direction, linear colour,
// cone angles and the shared falloff table.
namespace Enlighten
{
struct InputLight;
struct LightFalloffTable;
} // namespace Enlighten
class Light;

// False for area lights (type −1 written) and for lights whose bounce intensity is 0.
bool ConvertLightToInputLight(const Light& light, Enlighten::InputLight& out);
// One table for the run, computed on first use.
const Enlighten::LightFalloffTable* GetGILightFalloffTable();
