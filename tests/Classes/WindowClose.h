#pragma once
// Closing windows as a user does: each top-level window of $DISPLAY that takes the window
// manager's delete request is sent one.
// The number of windows asked to close; 0 without a display or a window.
int CloseTopLevelWindows();
