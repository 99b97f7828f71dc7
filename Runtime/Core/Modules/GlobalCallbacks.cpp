#include "Runtime/Core/Modules/GlobalCallbacks.h"

namespace
{
// Zero-filled before any constructor runs, so modules may register from static objects.
constinit GlobalCallbacks gGlobalCallbacks;
}

GlobalCallbacks& GetGlobalCallbacks()
{
    return gGlobalCallbacks;
}
