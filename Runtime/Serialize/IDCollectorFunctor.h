#pragma once
// Collects the closure of references marked kStrongPPtrMask (0x40): each newly found
// object's own references are visited in turn. References are never changed.
#include <set>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"

class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<InstanceID>& collected) : m_Collected(collected) {}

    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) override;

private:
    std::set<InstanceID>& m_Collected;
};

// Adds the object's instance ID and that of every object reachable from it through
// references marked 0x40.
void CollectReferencedIDs(Object& object, std::set<InstanceID>& collected);
