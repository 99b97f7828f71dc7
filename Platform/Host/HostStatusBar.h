#pragma once
// The application's status bar: whether it shows, its height in points and the interface
// orientation it is drawn for. Main thread only.

struct HostStatusBar
{
    bool hidden = true;
    // Points while shown.
    float shownHeight = 20.0f;
    int orientation = 1;
};

HostStatusBar& GetHostStatusBar();
// 0 while hidden.
float GetHostStatusBarHeight();
