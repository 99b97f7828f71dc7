#pragma once
// The classes of the core class library that the runtime itself needs.
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class ScriptingReferenceVisitor;

struct ScriptingCoreClasses
{
    ScriptingClass* object;
    ScriptingClass* valueType;
    ScriptingClass* enumBase;
    ScriptingClass* string;
    ScriptingClass* array;
    ScriptingClass* boolean;
    ScriptingClass* charClass;
    ScriptingClass* sbyte;
    ScriptingClass* byte;
    ScriptingClass* int16;
    ScriptingClass* uint16;
    ScriptingClass* int32;
    ScriptingClass* uint32;
    ScriptingClass* int64;
    ScriptingClass* uint64;
    ScriptingClass* single;
    ScriptingClass* doubleClass;
    ScriptingClass* attribute;
    ScriptingClass* enumerator;  // System.Collections.IEnumerator
    ScriptingClass* genericList; // System.Collections.Generic.List`1, the generic definition
};

// Made on first use; they live for the whole run.
const ScriptingCoreClasses& GetScriptingCoreClasses();

// The walk of references inside values, for the heap walk.
void VisitScriptValueReferences(const ScriptingType* type, const void* address, ScriptingReferenceVisitor& visitor);
void VisitScriptStructReferences(const ScriptingClass* klass, const void* value, ScriptingReferenceVisitor& visitor);
