#pragma once
// Registration of the animation library: the scripting and graphics libraries first, then
// the shared animation tables, the animation classes and the module.
void RegisterAnimationLibrary();
