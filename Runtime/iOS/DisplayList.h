#pragma once
// The engine's side of a display-list change: the displays-changed event is raised and
// the scripting layer's display class gets the screens that have displays.
#include <cstddef>

class HostScreen;

// The scripting layer's "RecreateDisplayList" of "Display"; none until it is linked in.
typedef void (*DisplayListReceiver)(HostScreen* const* screens, size_t count);
void SetDisplayListReceiver(DisplayListReceiver receiver);

void UpdateDisplayListInEngine();
