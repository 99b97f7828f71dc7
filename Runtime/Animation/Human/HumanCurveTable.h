#pragma once
// The 134 float curves a humanoid clip animates (motion and root transforms, four goals,
// 52 muscles, 40 finger values) with their CRC-32 name IDs, set up once at start-up.
#include <cstdint>

constexpr int kHumanCurveCount = 134;
// Positions 0..13 are the motion and root curves; higher ones the muscles and the rest.
constexpr int kHumanLastRootCurve = 13;

struct HumanCurveTable
{
    char names[kHumanCurveCount][128];
    struct IdEntry
    {
        int32_t position;
        uint32_t id;
    } ids[kHumanCurveCount]; // sorted by id, unsigned
};

// Builds the table (after the name hash table); later calls rebuild the same contents.
void InitializeHumanCurveTable();
const HumanCurveTable& GetHumanCurveTable();
// Position of the curve with that id, or -1.
int32_t HumanCurveIndexFromId(uint32_t id);
// The curve name at a position in 0..133 (not checked).
const char* GetHumanCurveName(int32_t position);
