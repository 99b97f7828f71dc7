#pragma once
// The block shared by the weak pointers to one object: it outlives the object, whose owner
// clears the pointer when it dies, so every holder then reads null.
#include "Runtime/Core/Utilities/ThreadSharedObject.h"

class WeakPtrSharedData : public ThreadSharedObject
{
public:
    explicit WeakPtrSharedData(void* object) : m_Object(object) {}
    ~WeakPtrSharedData() override {}

    // The watched object, typed by the subclass.
    virtual void* GetTarget() const = 0;

protected:
    void* m_Object;
};
