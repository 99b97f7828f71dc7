#pragma once
// Animation clips made from their sources: transform curves sampled into the animator's
// dense clip at the source's frame rate, with their bindings by path, and the events.
#include <string>
#include "Tools/PlayerDataBuilder/AnimationSources.h"

class Object;

// The clip of a clip source; null with the file and the reason.
Object* MakeAnimationClip(const std::string& name, const AnimationSource& source, std::string& error);
// The values of the curve at the time (x, y, z; a rotation as the quaternion x, y, z, w),
// straight between keys and held before the first and after the last.
void SampleAnimationCurve(const AnimationCurveSource& curve, float time, float* values);
