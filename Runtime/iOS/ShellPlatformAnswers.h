#pragma once
// What the engine's scripting API and modules ask the platform about displays and the
// rendering API. This host has one display with no parameters to set.

struct ShellDisplayMousePosition
{
    float x;
    float y;
};

// Nothing to activate or set: 0.
int ShellActivateDisplay(int index);
int ShellSetDisplayParameters(int index, int width, int height, int refreshRate);
// (0, 0) and 0 for any display.
int ShellRelativeMouseAt(float x, float y, ShellDisplayMousePosition& position);
// True for display 0 only.
bool ShellIsDisplayIndexValid(int index);
// The rendering API the shell chose, for the graphics device.
int GetShellRenderingAPI();
