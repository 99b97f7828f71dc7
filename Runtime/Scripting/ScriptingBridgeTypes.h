#pragma once
// The handles of the scripting runtime as the engine holds them; null means none. Objects
// the bridge makes come back as counted references (Ref), so the caller owns them.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

struct ScriptingDomain;
struct ScriptingThread;

typedef ScriptingObject* ManagedObject;
typedef Ref<ScriptingObject> ManagedObjectRef;
typedef ScriptingClass* ManagedClass;
typedef const ScriptingMethod* ManagedMethod;
typedef const ScriptingField* ManagedField;
typedef const ScriptingType* ManagedType;
typedef ScriptingImage* ManagedImage;
typedef uint32_t ManagedGCHandle;
typedef ScriptingDomain* ManagedDomain;
typedef ScriptingThread* ManagedThread;
