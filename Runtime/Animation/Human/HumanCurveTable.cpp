#include "Runtime/Animation/Human/HumanCurveTable.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanNames.h"

namespace
{
HumanCurveTable gTable;
bool gBuilt = false;

const char* const kRootCurveNames[kHumanLastRootCurve + 1] = {
    "MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x", "MotionQ.y", "MotionQ.z", "MotionQ.w",
    "RootT.x",   "RootT.y",   "RootT.z",   "RootQ.x",   "RootQ.y",   "RootQ.z",   "RootQ.w",
};

// Appends within the 128-character buffer, keeping it terminated.
void Append(char (&buffer)[128], const char* text)
{
    size_t used = std::strlen(buffer);
    while (*text != '\0' && used < sizeof(buffer) - 1)
        buffer[used++] = *text++;
    buffer[used] = '\0';
}

void Set(int position, const char* first, const char* second = "", const char* third = "",
         const char* fourth = "")
{
    char (&buffer)[128] = gTable.names[position];
    buffer[0] = '\0';
    Append(buffer, first);
    Append(buffer, second);
    Append(buffer, third);
    Append(buffer, fourth);
}
} // namespace

void InitializeHumanCurveTable()
{
    InitializeNameHashTable();
    for (int p = 0; p <= kHumanLastRootCurve; ++p)
        Set(p, kRootCurveNames[p]);
    static const char* const kAxes[4] = {".x", ".y", ".z", ".w"};
    for (int g = 0; g < kHumanGoalCount; ++g)
    {
        const char* bone = GetBoneName(GetGoalBone(g));
        for (int a = 0; a < 3; ++a)
            Set(14 + 7 * g + a, bone, "T", kAxes[a]);
        for (int a = 0; a < 4; ++a)
            Set(17 + 7 * g + a, bone, "Q", kAxes[a]);
    }
    for (int m = 0; m < kHumanMuscleCount; ++m)
        Set(42 + m, GetMuscleName(m));
    for (int hand = 0; hand < 2; ++hand)
        for (int f = 0; f < kHumanFingerCount; ++f)
            for (int v = 0; v < kHumanFingerValueCount; ++v)
                Set(94 + 20 * hand + 4 * f + v, hand == 0 ? "LeftHand." : "RightHand.", GetFingerName(f), ".",
                    GetFingerValueName(v));
    for (int p = 0; p < kHumanCurveCount; ++p)
        gTable.ids[p] = {p, NameHashBytes(gTable.names[p], std::strlen(gTable.names[p]))};
    std::sort(gTable.ids, gTable.ids + kHumanCurveCount,
              [](const HumanCurveTable::IdEntry& a, const HumanCurveTable::IdEntry& b) { return a.id < b.id; });
    gBuilt = true;
}

const HumanCurveTable& GetHumanCurveTable()
{
    if (!gBuilt)
        InitializeHumanCurveTable();
    return gTable;
}

int32_t HumanCurveIndexFromId(uint32_t id)
{
    for (const HumanCurveTable::IdEntry& entry : GetHumanCurveTable().ids)
        if (entry.id == id)
            return entry.position;
    return -1;
}

const char* GetHumanCurveName(int32_t position)
{
    return GetHumanCurveTable().names[position];
}
