#pragma once
// The engine's rendering view as the shell's input and keyboard code ask for it: the
// application delegate sets it when it creates the view and clears it when it goes away.
#include "Platform/Host/HostView.h"

// Null while there is none.
HostView* GetShellRenderingView();
void SetShellRenderingView(const HostViewRef& view);
