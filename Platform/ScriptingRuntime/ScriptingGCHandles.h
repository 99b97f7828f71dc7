#pragma once
// GC handles: there is no collector, so a handle is a strong reference kept in a table and
// found again by its number (0 is none).
#include <cstddef>
#include <cstdint>

class ScriptingObject;
class ScriptingReferenceVisitor;

uint32_t NewScriptingGCHandle(ScriptingObject* object);
// Null for 0 and for freed handles.
ScriptingObject* GetScriptingGCHandleTarget(uint32_t handle);
// Freeing 0 or a freed handle does nothing.
void FreeScriptingGCHandle(uint32_t handle);
size_t GetScriptingGCHandleCount();
