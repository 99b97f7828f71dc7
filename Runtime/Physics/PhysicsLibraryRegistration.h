#pragma once
// The 3D physics library's registration call: the script host's and the graphics libraries
// first, then the physics classes, the physics module and the 3D script natives.
void RegisterPhysicsLibrary();
