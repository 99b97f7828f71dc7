#include "Classes/RenderingAPISelection.h"
#include <algorithm>

int GetPreferredRenderingAPIs(const int32_t* graphicsAPIs, size_t count, int32_t out[3])
{
    int written = 0;
    const size_t considered = graphicsAPIs != nullptr ? std::min<size_t>(3, count) : 0;
    for (size_t i = 0; i < considered; ++i)
    {
        switch (graphicsAPIs[i])
        {
        case 16: out[written++] = apiMetal; break;
        case 11: out[written++] = apiOpenGLES3; break;
        case 8: out[written++] = apiOpenGLES2; break;
        default: break;
        }
    }
    if (written == 0)
        out[written++] = apiOpenGLES2;
    return written;
}

int DisplayLinkFrameRateFromTarget(int targetFrameRate)
{
    if (targetFrameRate < 1)
        return 30;
    return std::min(targetFrameRate, 60);
}

int DisplayLinkIntervalForCreation(int displayLinkFrameRate)
{
    // Below 1 only when the rate was not clamped: the creation reports it.
    return displayLinkFrameRate < 1 ? 0 : int(60.0f / float(displayLinkFrameRate));
}

int DisplayLinkIntervalForRateChange(int targetFrameRate)
{
    if (targetFrameRate < 1)
        return 1;
    const int interval = int(60.0f / float(targetFrameRate));
    return interval < 1 ? 1 : interval;
}
