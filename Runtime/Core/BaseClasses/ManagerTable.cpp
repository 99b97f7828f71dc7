#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Modules/ColorSpaceGeneration.h"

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

} // namespace

// Until SetupManagerClassIDs runs no slot expects a class: 0 would be Object, which
// every class derives from.
constinit ManagerTable gManagerTable = {
    {},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};

void SetManagerByIndex(int index, Object* manager)
{
    gManagerTable.managers[index] = manager;
    // The active colour space is the settings object's answer.
    if (index == kPlayerSettings)
        NotifyColorSpaceChanged();
}

void SetupManagerClassIDs()
{
    for (int i = 0; i < kManagerCount; ++i)
        gManagerTable.expectedClassIDs[i] = Object::StringToClassID(kManagerClassNames[i]);
}
