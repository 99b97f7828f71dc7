#pragma once
// Orders the creation and destruction of process-wide objects: init in ascending
// order at runtime start, cleanup in reverse at runtime stop.

typedef void (*StaticInitFunction)(void* userData);
typedef void (*StaticCleanupFunction)(void* userData);

// A fixed table, so that static objects of any file can register before main without
// allocating. The process-wide table is constant-initialised; tests may build their own.
class StaticInitCleanupRegistry
{
public:
    enum
    {
        kMaxEntries = 350
    };

    constexpr StaticInitCleanupRegistry() : m_Entries(), m_Count(0), m_WalkedCount(0) {}
    StaticInitCleanupRegistry(const StaticInitCleanupRegistry&) = delete;
    StaticInitCleanupRegistry& operator=(const StaticInitCleanupRegistry&) = delete;

    // Returns the new count. Registering past kMaxEntries stops the program.
    int Register(StaticInitFunction init, StaticCleanupFunction cleanup, int order, void* userData);
    // Sorts the entries not yet walked by ascending order and calls each init not yet
    // done; entries registered meanwhile run in the same pass, after the sorted ones.
    void ExecuteInitializations();
    // Every cleanup, from the last entry to the first.
    void ExecuteCleanups();
    int GetCount() const { return m_Count; }

private:
    struct Entry
    {
        int order = 0;
        void* userData = nullptr;
        StaticInitFunction init = nullptr;
        StaticCleanupFunction cleanup = nullptr;
        bool done = false;
    };

    Entry m_Entries[kMaxEntries];
    int m_Count;
    int m_WalkedCount; // entries already walked by an init pass
};

int RegisterStaticInitCleanup(StaticInitFunction init, StaticCleanupFunction cleanup, int order,
                              void* userData);
void ExecuteStaticInitializations();
void ExecuteStaticCleanups();
// Entries registered in the process-wide table.
int GetStaticInitCleanupCount();

struct StaticInitCleanupRegistration
{
    StaticInitCleanupRegistration(StaticInitFunction init, StaticCleanupFunction cleanup, int order,
                                  void* userData = nullptr)
    {
        RegisterStaticInitCleanup(init, cleanup, order, userData);
    }
};
