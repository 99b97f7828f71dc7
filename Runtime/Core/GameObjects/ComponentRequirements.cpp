#include "Runtime/Core/GameObjects/ComponentRequirements.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
struct Rule
{
    int classID;
    int otherClassID;
};

// In building order; several rows of one class keep their order in its list.
constexpr Rule kRequirements[] = {
    {25, 4},  {33, 4},   {198, 4},  {199, 4}, {20, 4},   {108, 4},  {212, 4},  {54, 4},   {50, 4},  {53, 4},
    {133, 4}, {82, 4},   {81, 4},   {102, 4}, {102, 23}, {56, 4},   {124, 20}, {92, 20},  {223, 224},
    {12, 4},  {15, 4},   {76, 4},   {122, 4}, {167, 4},  {183, 4},  {183, 137}, {230, 4}, {230, 50}, {247, 50},
    {57, 54}, {75, 54},  {164, 180}, {165, 180}, {166, 180}, {168, 180}, {169, 180}, {170, 180},
};

constexpr Rule kConflicts[] = {
    {33, 102},  {33, 212},  {102, 33},  {23, 212},  {212, 33},  {212, 23},  {54, 50},   {54, 53},   {56, 50},
    {56, 53},   {50, 54},   {50, 56},   {53, 54},   {53, 56},   {54, 230},  {56, 230},  {57, 50},   {57, 53},
    {57, 230},  {75, 50},   {75, 53},   {75, 230},  {50, 57},   {50, 75},   {53, 57},   {53, 75},   {230, 54},
    {230, 56},  {230, 57},  {230, 75},  {246, 54},  {246, 56},  {246, 57},  {248, 54},  {248, 56},  {248, 248},
};

constexpr int kMultipleInclusion[] = {82,  114, 64,  65,  135, 58,  61,  60,  45,  59,  68,  136,
                                      138, 144, 145, 148, 153, 191, 231, 232, 233, 234, 235, 247};

struct RuleTables
{
    dynamic_array<int> requirements[kClassCount];
    dynamic_array<int> conflicts[kClassCount];
    bool multiple[kClassCount] = {};

    RuleTables()
    {
        for (int i = 0; i < kClassCount; ++i)
        {
            requirements[i] = dynamic_array<int>(kMemBaseObject);
            conflicts[i] = dynamic_array<int>(kMemBaseObject);
        }
    }
};

RuleTables* gTables = nullptr;
const dynamic_array<int> gEmptyList(kMemBaseObject);

void AddRule(dynamic_array<int>* lists, const Rule& rule)
{
    lists[rule.classID].push_back(rule.otherClassID);
    for (int derived = 0; derived < kClassCount; ++derived)
    {
        if (derived != rule.classID && Object::ClassIDToRTTI(derived) != nullptr &&
            IsDerivedFromClassID(derived, rule.classID))
            lists[derived].push_back(rule.otherClassID);
    }
}

RuleTables& GetTables()
{
    if (gTables == nullptr)
    {
        gTables = ORVEX_NEW(RuleTables, kMemBaseObject)();
        for (const Rule& rule : kRequirements)
            AddRule(gTables->requirements, rule);
        for (const Rule& rule : kConflicts)
            AddRule(gTables->conflicts, rule);
        for (int classID : kMultipleInclusion)
            gTables->multiple[classID] = true;
    }
    return *gTables;
}

void CleanupComponentRequirementTables(void*)
{
    ClearComponentRequirementTables();
}

StaticInitCleanupRegistration gComponentRequirementsRegistration(nullptr, CleanupComponentRequirementTables, 0);

bool InTable(int classID)
{
    return classID >= 0 && classID < kClassCount;
}
} // namespace

const dynamic_array<int>& FindComponentRequirementsForClass(int classID)
{
    return InTable(classID) ? GetTables().requirements[classID] : gEmptyList;
}

const dynamic_array<int>& FindConflictingComponentsForClass(int classID)
{
    return InTable(classID) ? GetTables().conflicts[classID] : gEmptyList;
}

bool DoesComponentAllowMultipleInclusion(int classID)
{
    return InTable(classID) && GetTables().multiple[classID];
}

void ClearComponentRequirementTables()
{
    ORVEX_DELETE(gTables, kMemBaseObject);
    gTables = nullptr;
}
