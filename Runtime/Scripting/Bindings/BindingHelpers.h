#pragma once
// What every native of the scripting API does with the wrapper a script hands it.
class Object;
class ScriptingObject;

// The native object behind a wrapper; a null wrapper or one whose native object is gone
// raises NullReferenceException, as every member of a destroyed object does.
Object& NativeOf(const ScriptingObject* self);
