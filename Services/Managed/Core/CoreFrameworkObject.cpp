#include "Services/Managed/Core/CoreFrameworkObject.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/NativeMessageHandler.h"

namespace kvutil
{
void CoreFrameworkObject::Update()
{
    kvinternal::NativeMessageHandler::ProcessMessages();
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::CoreFrameworkObject, "Game.dll", "kvutil", "CoreFrameworkObject",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}
