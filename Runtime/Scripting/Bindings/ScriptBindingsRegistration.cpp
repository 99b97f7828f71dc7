#include "Runtime/Scripting/Bindings/ScriptBindingsRegistration.h"
#include "Runtime/Scripting/Bindings/AudioNatives.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Runtime/Scripting/Bindings/GameObjectNatives.h"
#include "Runtime/Scripting/Bindings/MathNatives.h"
#include "Runtime/Scripting/Bindings/ObjectNatives.h"
#include "Runtime/Scripting/Bindings/PlatformServiceNatives.h"
#include "Runtime/Scripting/Bindings/ResourceBindingsRegistration.h"
#include "Runtime/Scripting/Bindings/TransformNatives.h"

void RegisterScriptBindings()
{
    RegisterObjectNatives();
    RegisterGameObjectNatives();
    RegisterBehaviourNatives();
    RegisterTransformNatives();
    RegisterMathNatives();
    RegisterResourceAreaNatives();
    RegisterPlatformServiceNatives();
    RegisterAudioNatives();
}
