#pragma once
// The GUI module's side of the text-rendering interface: the scripting natives' pixel inset
// and hit test, and the camera's call of its GUI layer.
void InstallTextRenderingModule();
void RemoveTextRenderingModule();
