#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"

namespace
{
const char* const kManagerClassNames[kManagerCount] = {
    "PlayerSettings",
    "InputManager",
    "TagManager",
    "AudioManager",
    "ScriptMapper",
    "MonoManager",
    "GraphicsSettings",
    "TimeManager",
    "DelayedCallManager",
    "PhysicsManager",
    "BuildSettings",
    "QualitySettings",
    "ResourceManager",
    "NetworkManager",
    "MasterServerInterface",
    "NavMeshAreas",
    "Physics2DSettings",
    "RuntimeInitializeOnLoadManager",
    "CloudWebServicesManager",
    "SceneSettings",
    "RenderSettings",
    "HaloManager",
    "LightmapSettings",
    "NavMeshSettings",
};

// Until SetupManagerClassIDs runs no slot expects a class: 0 would be Object, which
// every class derives from.
constinit ManagerTable gManagerTable = {
    {},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
} // namespace

ManagerTable& GetManagerTable()
{
    return gManagerTable;
}

Object* ManagerByIndex(int index)
{
    return gManagerTable.managers[index];
}

Object* OptionalManagerByIndex(int index)
{
    return gManagerTable.managers[index];
}

bool IsManagerPresent(int index)
{
    return gManagerTable.managers[index] != nullptr;
}

void SetManagerByIndex(int index, Object* manager)
{
    gManagerTable.managers[index] = manager;
}

void SetupManagerClassIDs()
{
    for (int i = 0; i < kManagerCount; ++i)
        gManagerTable.expectedClassIDs[i] = Object::StringToClassID(kManagerClassNames[i]);
}
