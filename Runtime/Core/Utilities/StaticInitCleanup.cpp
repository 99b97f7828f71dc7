#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include <cstdio>
#include <cstdlib>

int StaticInitCleanupRegistry::Register(StaticInitFunction init, StaticCleanupFunction cleanup, int order,
                                        void* userData)
{
    if (m_Count >= kMaxEntries)
    {
        // Runs before main for most callers: there is nothing sensible to go on with.
        char text[160];
        std::snprintf(text, sizeof(text),
                      "Too many static init/cleanup registrations: the table holds %d entries", kMaxEntries);
        DebugLogMessage(text, 0, __FILE__, __LINE__, kLogModeError | kLogModeFatal);
        std::abort();
    }
    Entry& entry = m_Entries[m_Count];
    entry.order = order;
    entry.userData = userData;
    entry.init = init;
    entry.cleanup = cleanup;
    entry.done = false;
    return ++m_Count;
}

void StaticInitCleanupRegistry::ExecuteInitializations()
{
    // Insertion sort: stable, allocation-free, and the table is small. Entries walked by
    // an earlier pass keep their places, so cleanup stays the reverse of creation.
    const int sortedCount = m_Count;
    for (int i = m_WalkedCount + 1; i < sortedCount; ++i)
    {
        Entry moving = m_Entries[i];
        int j = i;
        for (; j > m_WalkedCount && m_Entries[j - 1].order > moving.order; --j)
            m_Entries[j] = m_Entries[j - 1];
        m_Entries[j] = moving;
    }

    // The count is re-read on every step: an init may register further entries, which
    // then run in this same pass, after the sorted ones.
    for (int i = 0; i < m_Count; ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.init == nullptr || entry.done)
            continue;
        entry.done = true;
        entry.init(entry.userData);
    }
    m_WalkedCount = m_Count;
}

void StaticInitCleanupRegistry::ExecuteCleanups()
{
    for (int i = m_Count - 1; i >= 0; --i)
    {
        if (m_Entries[i].cleanup != nullptr)
            m_Entries[i].cleanup(m_Entries[i].userData);
    }
}

namespace
{
constinit StaticInitCleanupRegistry gStaticInitCleanupRegistry;
}

int RegisterStaticInitCleanup(StaticInitFunction init, StaticCleanupFunction cleanup, int order,
                              void* userData)
{
    return gStaticInitCleanupRegistry.Register(init, cleanup, order, userData);
}

void ExecuteStaticInitializations()
{
    gStaticInitCleanupRegistry.ExecuteInitializations();
}

void ExecuteStaticCleanups()
{
    gStaticInitCleanupRegistry.ExecuteCleanups();
}

int GetStaticInitCleanupCount() { return gStaticInitCleanupRegistry.GetCount(); }
