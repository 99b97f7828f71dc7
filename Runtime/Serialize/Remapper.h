#pragma once
// Which stored object an instance ID stands for, and back. While a preallocation window is
// open for a file, that file's objects take base + 2 x path ID without entering the tables.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

struct ObjectLocation
{
    int32_t fileIndex = -1;
    int64_t pathID = 0;
    bool operator<(const ObjectLocation& other) const
    {
        return fileIndex != other.fileIndex ? fileIndex < other.fileIndex : pathID < other.pathID;
    }
    bool operator==(const ObjectLocation& other) const
    {
        return fileIndex == other.fileIndex && pathID == other.pathID;
    }
};

class Remapper
{
public:
    Remapper();
    ~Remapper();
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // Creates the ID when the location is new; a negative file index answers 0.
    InstanceID LocationToInstanceID(const ObjectLocation& location);
    // False with {-1, 0} for an unknown ID.
    bool InstanceIDToLocation(InstanceID instanceID, ObjectLocation& location) const;
    void Remove(InstanceID instanceID);
    // Room for count more locations without growing the tables on the way.
    void Reserve(size_t count);

    // Opens a window over path IDs 1 to highestPathID for the file; answers its base.
    InstanceID OpenWindow(int32_t fileIndex, int64_t highestPathID);
    void CloseWindow();
    // Whether the path ID takes its ID from the open window of the file.
    bool IsInWindow(int32_t fileIndex, int64_t pathID) const;

    void RaiseCounter(InstanceID lowest);
    InstanceID GetCounter() const { return m_Counter; }

private:
    // Hash tables both ways; a large load looks up every reference here.
    struct Tables;
    Tables* m_Tables;
    InstanceID m_Counter = 0;
    InstanceID m_WindowBase = 0;
    InstanceID m_WindowEnd = 0;
    int32_t m_WindowFileIndex = -1;
};
