#pragma once
// A recorded run of device commands that can be executed again, with the material property
// values it read refreshed at each call. Shared between threads: the last reference frees it.
#include "Runtime/Core/Utilities/ThreadSharedObject.h"

class ShaderPropertyLookup;

class GfxDisplayList : public ThreadSharedObject
{
public:
    // Runs the recorded commands; values not taken from a fixed source are looked up in the
    // given properties (null: they read as the properties' defaults).
    virtual void Call(const ShaderPropertyLookup* properties) = 0;
};
