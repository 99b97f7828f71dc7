#pragma once
// The native object of the wrapper a native was called on, checked to be of the class the
// native works on: a null wrapper, a destroyed object and an object of another class all
// raise NullReferenceException with an empty message, so nothing of the wrong class is
// ever dereferenced.
class Object;
class ScriptingObject;

Object& NativeObjectOfClass(const ScriptingObject* self, int classID);

template <class T> T& NativeObjectOf(const ScriptingObject* self, int classID)
{
    return static_cast<T&>(NativeObjectOfClass(self, classID));
}
