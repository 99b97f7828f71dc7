#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
PlayerLoopCallbacks gPlayerLoopCallbacks;
}

PlayerLoopCallbacks& GetPlayerLoopCallbacks()
{
    return gPlayerLoopCallbacks;
}
