#include "Runtime/Scripting/Bindings/EngineObjectHelpers.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PPtr.h"

Object* PPtrToLight(const PPtr<Light>* reference)
{
    const InstanceID instanceID = reference != nullptr ? reference->GetInstanceID() : 0;
    if (instanceID == 0)
        return nullptr;
    // A light in memory costs one lookup and no call into the persistent manager.
    if (Object* live = Object::IDToPointer(instanceID))
        return live;
    return LoadObjectByInstanceID(instanceID);
}
