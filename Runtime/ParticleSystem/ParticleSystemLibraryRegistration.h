#pragma once
// The particle library's registration call, after the player module's: its classes with
// their transfer functions and the particles module. Calling it again changes nothing.

void RegisterParticleSystemLibrary();
