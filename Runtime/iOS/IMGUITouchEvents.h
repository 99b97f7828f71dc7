#pragma once
// Sends the touch layer's emulated mouse events to the immediate-mode GUI's event queue.
void InstallIMGUITouchEvents();
