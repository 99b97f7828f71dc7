#pragma once
// One record of the class registry.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

struct RTTI
{
    // Null for a class whose base is not registered (only Object).
    RTTI* base = nullptr;
    // Null for Object; abstract classes have one that answers null.
    ObjectFactory factory = nullptr;
    int classID = 0;
    // Owned by the registry.
    const char* className = "";
    uint32_t size = 0;
    bool isAbstract = false;
};
