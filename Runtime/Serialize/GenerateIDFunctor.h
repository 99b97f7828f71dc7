#pragma once
// What the reference-remapping pass asks about each reference it visits: the instance ID
// to use in its place, given the combined meta flags of the enclosing fields.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class GenerateIDFunctor
{
public:
    virtual InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) = 0;
    virtual ~GenerateIDFunctor() {}
};
