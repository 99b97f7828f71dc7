#include "Platform/Host/HostStatusBar.h"

HostStatusBar& GetHostStatusBar()
{
    static HostStatusBar bar;
    return bar;
}

float GetHostStatusBarHeight()
{
    const HostStatusBar& bar = GetHostStatusBar();
    return bar.hidden ? 0.0f : bar.shownHeight;
}
