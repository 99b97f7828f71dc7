#pragma once
// Copying, blending, interpolating and adding humanoid poses under a layer's body mask: the
// root, the four goals, the 52 muscles and both hands' finger values. Look-at, goal weights
// and hints and the hands' other fields are left as they are.
#include <cstdint>

namespace strovan
{
namespace human
{
struct HumanPose;
}
namespace animation
{
struct HumanPoseMask;

void HumanPoseReset(human::HumanPose& pose);
// Root and goal transforms too unless fingersAndMusclesOnly.
void HumanPoseCopy(human::HumanPose& destination, const human::HumanPose& source, bool fingersAndMusclesOnly);
// What the mask leaves out becomes zero or identity.
void HumanPoseCopyMasked(human::HumanPose& destination, const human::HumanPose& source, const HumanPoseMask& mask);
void HumanPoseBlend(human::HumanPose& out, const human::HumanPose* const* sources, const float* weights, uint32_t n);
void HumanPoseLerpMasked(human::HumanPose& destination, const human::HumanPose& source, float weight,
                         const HumanPoseMask& mask);
void HumanPoseAddMasked(human::HumanPose& destination, const human::HumanPose& source, float weight,
                        const HumanPoseMask& mask);
} // namespace animation
} // namespace strovan
