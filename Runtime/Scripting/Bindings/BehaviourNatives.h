#pragma once
// The natives of OrvexEngine.Behaviour, MonoBehaviour, Coroutine, AsyncOperation and
// ScriptableObject.
#include "Platform/ScriptingRuntime/Ref.h"

class AsyncOperation;
namespace OrvexEngine
{
class AsyncOperation;
}

void RegisterBehaviourNatives();

// A new handle for natives that start an operation; it takes over the caller's reference.
// Null for null.
Ref<OrvexEngine::AsyncOperation> WrapAsyncOperation(AsyncOperation* operation);
