#pragma once
// A functor for the reference-remapping tests: records every instance ID the pass hands it
// and answers that ID plus 1000.
#include <cstdint>
#include <vector>
#include "Runtime/Serialize/GenerateIDFunctor.h"

class ShiftingIDFunctor : public GenerateIDFunctor
{
public:
    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t) override
    {
        seen.push_back(oldInstanceID);
        return oldInstanceID + 1000;
    }
    std::vector<InstanceID> seen;
};
