#pragma once
// Lists that objects keep of each other (event lists, the active game objects, update
// lists) take no lock: only the main thread edits them. Destructors run by the batch
// delete run on its worker, so an edit reaching them there is refused with an error that
// names the object, in every build, instead of corrupting a list the main thread walks.

class Object;

// True on the main thread (or before one is registered). Otherwise logs
// "<what> of <object> ... off the main thread" and returns false.
bool CheckMainThreadEdit(const char* what, const Object& object);
// The same for an object whose virtual calls can no longer be made (in its destructor):
// only its class and instance ID are named. Null: a list entry without an owner.
bool CheckMainThreadEditInDestructor(const char* what, const Object* object);
