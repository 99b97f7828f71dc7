#pragma once
// Registration of the 2D physics library: the scripting and graphics libraries first, then
// the 2D physics classes, the module and the natives of the 2D scripting API.
void RegisterPhysics2DLibrary();
