#pragma once
// The stored type of each object a file is written with: the components of one script
// class share a type of their own (IDs -1, -2, ... in order of appearance), so that each
// script's layout keeps its own type tree; every other object is stored under its class.
#include <cstdint>
#include <map>
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class Object;

class ScriptComponentTypes
{
public:
    // The default type (the class ID, as the writer's 0x7FFFFFFF asks) for anything but a
    // script component bound to a script class.
    int32_t TypeIDOf(Object& object);

private:
    std::map<ManagedClass, int32_t> m_IDs;
};
