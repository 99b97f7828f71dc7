#pragma once
// The main screen as the shell's views are sized and scaled from it: the screen the
// application loop installed, so the window, the rendering view and the splash agree.
struct HostRect;

// Its bounds in points; a zero rectangle without a main screen.
HostRect GetMainScreenBounds();
// Its scale; 1 without a main screen.
float GetMainScreenScale();
// Its native scale where it answers one, else its scale; 1 without a main screen.
float GetMainScreenNativeScale();
