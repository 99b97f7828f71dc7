#pragma once
// The fixed slots of the engine-wide managers and the class each slot expects.

class Object;

enum ManagerIndex
{
    kPlayerSettings = 0,
    kInputManager = 1,
    kTagManager = 2,
    kAudioManager = 3,
    kScriptMapper = 4,
    kMonoManager = 5,
    kGraphicsSettings = 6,
    kTimeManager = 7,
    kDelayedCallManager = 8,
    kPhysicsManager = 9,
    kBuildSettings = 10,
    kQualitySettings = 11,
    kResourceManager = 12,
    kNetworkManager = 13,
    kMasterServerInterface = 14,
    kNavMeshAreas = 15,
    kPhysics2DSettings = 16,
    kRuntimeInitializeOnLoadManager = 17,
    kCloudWebServicesManager = 18,
    // Slots below this hold global managers, from here on level managers.
    kGlobalManagerCount = 19,
    kSceneSettings = 19,
    kRenderSettings = 20,
    kHaloManager = 21,
    kLightmapSettings = 22,
    kNavMeshSettings = 23,
    kManagerCount = 24,
};

struct ManagerTable
{
    Object* managers[kManagerCount];
    // -1 for a class that is not in the build.
    int expectedClassIDs[kManagerCount];
};

// The table itself; inline readers, as every manager getter passes through them.
extern constinit ManagerTable gManagerTable;

inline ManagerTable& GetManagerTable()
{
    return gManagerTable;
}
inline Object* ManagerByIndex(int index)
{
    return gManagerTable.managers[index];
}
// The same, for managers that may be absent.
inline Object* OptionalManagerByIndex(int index)
{
    return gManagerTable.managers[index];
}
inline bool IsManagerPresent(int index)
{
    return gManagerTable.managers[index] != nullptr;
}
void SetManagerByIndex(int index, Object* manager);
// Expected class IDs by class name, after class registration.
void SetupManagerClassIDs();
