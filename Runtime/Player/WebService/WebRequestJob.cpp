#include "Runtime/Player/WebService/WebRequestJob.h"

bool WebRequestJob::HasRetryLeft() const
{
    return retryDelays != nullptr && retryIndex < retryDelays->size();
}

void WebRequestJob::AdvanceRetry()
{
    if (HasRetryLeft())
        ++retryIndex;
}

uint32_t WebRequestJob::CurrentRetryDelay() const
{
    return HasRetryLeft() ? (*retryDelays)[retryIndex] : 0;
}
