#include "Runtime/Player/PlayerScriptingServices.h"

namespace
{
PlayerScriptingServices* gServices = nullptr;
}

PlayerScriptingServices* GetPlayerScriptingServices()
{
    return gServices;
}

void SetPlayerScriptingServices(PlayerScriptingServices* services)
{
    gServices = services;
}
