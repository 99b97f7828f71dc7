#include "Runtime/Core/Misc/TimeSourceInterface.h"

namespace
{
TimeSourceInterface* gTimeSource = nullptr;
}

TimeSourceInterface* GetTimeSource()
{
    return gTimeSource;
}

void SetTimeSource(TimeSourceInterface* timeSource)
{
    gTimeSource = timeSource;
}
