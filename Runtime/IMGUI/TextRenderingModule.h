#pragma once
// The text rendering module: the one text-rendering interface (the text mesh cache, the font
// measurement, the GUI elements' pixel inset and hit test, the camera's call of its GUI
// layer) and its hooks in the frame loop, the scene loader and the graphics device.
void InstallTextRenderingModule();
void RemoveTextRenderingModule();

// Adds the module to the engine's module registrations (once).
void RegisterTextRenderingModule();
// Publishes the interface and installs the hooks: the cache clean-up once per frame, the
// cache flush after a scene load, the font rebuild and cache flush on the device.
void InitializeTextRenderingModule(void* argument);
// Unpublishes the interface and flushes the cache; the hooks stay.
void CleanupTextRenderingModule();
