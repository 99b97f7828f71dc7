#pragma once
// The humanoid name tables: body bones, fingers, phalanges, finger values and muscles, and
// the goal table's goal bones. Positions are not checked.
#include <cstdint>

constexpr int kHumanBoneCount = 24;
constexpr int kHumanFingerCount = 5;
constexpr int kHumanPhalanxCount = 3;
constexpr int kHumanFingerValueCount = 4;
constexpr int kHumanMuscleCount = 52;
constexpr int kHumanGoalCount = 4;

const char* GetBoneName(int32_t position);
const char* GetFingerName(int32_t position);
const char* GetPhalanxName(int32_t position);
const char* GetFingerValueName(int32_t position);
const char* GetMuscleName(int32_t position);
// The bone position of a goal's goal bone (0 left foot, 1 right foot, 2 left hand, 3 right hand).
int32_t GetGoalBone(int32_t goal);
