#include "Runtime/Serialize/RemapFunctorTempRemapTable.h"
#include <algorithm>

namespace
{
bool SourceLess(const InstanceIDRemapPair& pair, InstanceID source)
{
    return pair.first < source;
}
} // namespace

void SortInstanceIDRemapTable(InstanceIDRemapTable& table)
{
    std::sort(table.begin(), table.end(),
              [](const InstanceIDRemapPair& a, const InstanceIDRemapPair& b) { return a.first < b.first; });
}

InstanceID RemapFunctorTempRemapTable::GenerateInstanceID(InstanceID oldInstanceID, uint32_t)
{
    const InstanceIDRemapPair* found = std::lower_bound(m_Table.begin(), m_Table.end(), oldInstanceID, SourceLess);
    if (found != m_Table.end() && found->first == oldInstanceID)
        return found->second;
    return oldInstanceID;
}
