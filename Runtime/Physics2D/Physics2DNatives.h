#pragma once
// Registers the natives of the 2D physics scripting API under their full names.
void RegisterPhysics2DNatives();
