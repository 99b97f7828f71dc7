#pragma once
// A remapping functor over a table of (source instance ID, clone instance ID) pairs sorted
// by source ID: an ID found in the table becomes its clone's, any other stays as it is.
#include <utility>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"

typedef std::pair<InstanceID, InstanceID> InstanceIDRemapPair;
typedef dynamic_array<InstanceIDRemapPair> InstanceIDRemapTable;

// Ascending by source ID, as the functor's lookups need.
void SortInstanceIDRemapTable(InstanceIDRemapTable& table);

class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    // The table must stay sorted and alive while the functor is used.
    explicit RemapFunctorTempRemapTable(const InstanceIDRemapTable& table) : m_Table(table) {}

    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) override;

private:
    const InstanceIDRemapTable& m_Table;
};
