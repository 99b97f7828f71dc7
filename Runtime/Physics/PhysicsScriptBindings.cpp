#include "Runtime/Physics/PhysicsScriptBindings.h"

void RegisterPhysicsScriptBindings() {}
