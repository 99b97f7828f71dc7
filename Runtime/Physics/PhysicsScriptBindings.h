#pragma once
// The internal calls of the 3D physics scripting API, registered by full name.
void RegisterPhysicsScriptBindings();
