#pragma once
// Script coroutines: one native record per running iterator, reference counted by whatever
// will resume it, resumed through the delayed-call manager by what its last step yielded.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class AsyncOperation;
class MonoBehaviour;
class Object;

struct Coroutine
{
    Coroutine* previous = nullptr;
    Coroutine* next = nullptr;
    ManagedObject iterator = nullptr;
    ManagedGCHandle iteratorHandle = 0;
    ManagedMethod method = nullptr;
    ManagedMethod moveNext = nullptr;
    ManagedMethod current = nullptr;
    MonoBehaviour* component = nullptr;
    int32_t referenceCount = 0;
    bool referencedByManagedObject = false;
    bool done = false;
    Coroutine* waiter = nullptr;
    Coroutine* waitingFor = nullptr;
    AsyncOperation* waitingForOperation = nullptr;

    bool IsInList() const { return previous != nullptr || next != nullptr || isHead; }
    bool isHead = false;
};

// Null when it could not start or finished in its first step.
Coroutine* CreateCoroutine(MonoBehaviour& component, ManagedObject iterator, ManagedMethod method);
ManagedObjectRef MakeManagedCoroutine(Coroutine* coroutine);
ManagedObjectRef StartCoroutineManaged(MonoBehaviour& component, ManagedObject iterator);
Coroutine* StartCoroutineByName(MonoBehaviour& component, const char* methodName, const ScriptValue& argument);
ManagedObjectRef StartCoroutineByNameManaged(MonoBehaviour& component, const char* methodName, const ScriptValue& argument);
Coroutine* InvokeMethodOrStartCoroutine(MonoBehaviour& component, ManagedMethod method, const ScriptValue& argument);
// Declared to return System.Collections.IEnumerator: its result is started as a coroutine.
bool MethodReturnsEnumerator(ManagedMethod method);
Coroutine* StartCoroutineIfEnumerator(MonoBehaviour& component, ManagedMethod method, ManagedObject result);
void StopAllCoroutines(MonoBehaviour& component);
void ReleaseCoroutineFromManaged(Coroutine* coroutine);

// The delayed-call pair of every continuation.
void ContinueCoroutineCallback(Object* object, void* userData);
void ReleaseCoroutine(void* userData);
