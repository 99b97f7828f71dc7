#include "Runtime/Scripting/Bindings/ScriptBindingsRegistration.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Runtime/Scripting/Bindings/ObjectNatives.h"
#include "Runtime/Scripting/Bindings/ResourceBindingsRegistration.h"

void RegisterScriptBindings()
{
    RegisterObjectNatives();
    RegisterBehaviourNatives();
    RegisterResourceAreaNatives();
}
