#pragma once
// What grab passes use in the player: the current camera, the temporary render-texture pool and
// the global property sheet. Installed with the graphics library.
void InstallGrabPassTextures();
void RemoveGrabPassTextures();
