#include "Game/Flow/SaveData/SaveDataController.h"
#include "Game/Flow/SaveData/SaveDataControllerDefault.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/LevelEvent.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace Game
{
std::unique_ptr<SaveDataController> SaveDataController::s_Instance;

SaveDataController::SaveDataController()
{
    SuccessEvent += SaveDataEvent::Of<&IgnoreEvent>();
    FailureEvent += SaveDataEvent::Of<&IgnoreEvent>();
}

void SaveDataController::OnSuccess()
{
    SuccessEvent();
    DebugQRT::Log(ScriptString("OnSuccess"));
}

void SaveDataController::OnFailure()
{
    FailureEvent();
    DebugQRT::Log(ScriptString("OnFailure"));
}

SaveDataController& SaveDataController::get_Instance()
{
    if (!s_Instance)
        s_Instance = std::make_unique<SaveDataControllerDefault>();
    return *s_Instance;
}

void SaveDataController::Destroy() { s_Instance.reset(); }
} // namespace Game
