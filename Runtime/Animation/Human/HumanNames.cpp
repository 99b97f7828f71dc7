#include "Runtime/Animation/Human/HumanNames.h"

namespace
{
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
};
const char* const kFingerNames[kHumanFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalanxNames[kHumanPhalanxCount] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerValueNames[kHumanFingerValueCount] = {"1 Stretched", "Spread", "2 Stretched",
                                                                "3 Stretched"};
const char* const kMuscleNames[kHumanMuscleCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out", "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down",
    "Right Upper Leg Front-Back", "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out",
    "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up",
    "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out",
    "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back",
    "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch",
    "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out",
};
// Goal bone, chain start, chain middle, chain end.
const int32_t kGoals[kHumanGoalCount][4] = {{5, 1, 3, 5}, {6, 2, 4, 6}, {17, 13, 15, 17}, {18, 14, 16, 18}};
} // namespace

const char* GetBoneName(int32_t position) { return kBoneNames[position]; }
const char* GetFingerName(int32_t position) { return kFingerNames[position]; }
const char* GetPhalanxName(int32_t position) { return kPhalanxNames[position]; }
const char* GetFingerValueName(int32_t position) { return kFingerValueNames[position]; }
const char* GetMuscleName(int32_t position) { return kMuscleNames[position]; }
int32_t GetGoalBone(int32_t goal) { return kGoals[goal][0]; }
