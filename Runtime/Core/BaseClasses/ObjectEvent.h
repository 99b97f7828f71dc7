#pragma once
// Callbacks that an object sends to whoever registered them on it.

class Object;

enum ObjectEventKind
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    // Sent while the object is being destroyed.
    kObjectEventWillDestroy = 2,
    kObjectEventAnimatorClear = 3,
};

typedef void (*ObjectEventCallback)(void* userData, Object* object, ObjectEventKind kind);

// One entry of an object's event list; entries come from the "EventManager" pool.
struct ObjectEvent
{
    void* userData;
    ObjectEvent* next;
    ObjectEventCallback callback;
};
