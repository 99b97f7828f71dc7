#pragma once
// The humanoid steps of one Animator's frame after its controller evaluation: the human
// pose job, then the skeleton job (IK, twist, write-back) once with the hints refreshed and
// once more after each IK pass of a layer that asks for one.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarResult;
struct AvatarMemory;
struct AvatarScratch;
struct ControllerConstant;

struct HumanoidRecords
{
    const AvatarConstant* avatar = nullptr;
    const ControllerConstant* controller = nullptr;
    AvatarFrameInput* input = nullptr;
    AvatarResult* result = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarScratch* scratch = nullptr;
};

// Scripts may set IK goals and weights for the layer here; false stops the passes (the
// Animator went away).
typedef bool (*LayerIKCallback)(void* userData, int32_t layer);

// False (nothing done) unless every record is there and the avatar is humanoid.
bool HumanPoseJob(const HumanoidRecords& records);
bool HumanSkeletonJob(const HumanoidRecords& records, bool updateHints);
// For each layer with m_IKPass, in order: callback, then the skeleton job. Returns how many
// passes ran.
int32_t RunHumanIKPasses(const HumanoidRecords& records, LayerIKCallback callback, void* userData);
} // namespace animation
} // namespace strovan
