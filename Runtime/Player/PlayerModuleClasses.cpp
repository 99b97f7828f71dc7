// The classes of the player module register themselves from static objects in their own
// files; nothing else refers to some of those files, so the library's users keep them
// linked through this table.
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Player/WebService/CloudServiceHandlerBehaviour.h"
#include "Runtime/Player/WebService/CloudWebServicesManager.h"

typedef void (*ClassRegistrationFunction)();

extern "C" const ClassRegistrationFunction OrvexPlayerModuleClassesAnchor[] = {
    &TimeManager::RegisterClassInfo,
    &InputManager::RegisterClassInfo,
    &BuildSettings::RegisterClassInfo,
    &PlayerSettings::RegisterClassInfo,
    &PreloadData::RegisterClassInfo,
    &RuntimeInitializeOnLoadManager::RegisterClassInfo,
    &CloudWebServicesManager::RegisterClassInfo,
    &CloudServiceHandlerBehaviour::RegisterClassInfo,
};
