#include "Runtime/iOS/ShellRenderingView.h"

namespace
{
HostViewRef gRenderingView;
}

HostView* GetShellRenderingView()
{
    return gRenderingView.get();
}

void SetShellRenderingView(const HostViewRef& view)
{
    gRenderingView = view;
}
