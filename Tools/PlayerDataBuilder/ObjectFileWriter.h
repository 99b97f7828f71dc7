#pragma once
// Writes live objects into one serialized file: each object is given its path ID here, and
// references between the objects of the file are written as references into the file.
// References to objects the file does not hold are written as none, unless the object was
// named as one of another file (AddExternalObject).
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/StoredLayoutChange.h"

class Object;

class ObjectFileWriter
{
public:
    explicit ObjectFileWriter(uint32_t version = kNewestSerializedFileVersion, bool bigEndian = false);

    // Path IDs are given in the order of adding, from 1.
    int64_t Add(Object& object);
    // References to the object are written as references to pathID in the other file.
    void AddExternalObject(Object& object, const FileIdentifier& file, int64_t pathID);
    // The objects the file holds so far.
    size_t GetObjectCount() const { return m_Objects.size(); }
    // Objects of the class are stored in the changed layout.
    void SetLayoutChange(int classID, const StoredLayoutChange& change) { m_LayoutChanges[classID] = change; }
    // False with the reason when an object cannot be written or the file not be saved.
    bool WriteToFile(const std::string& path, std::string& error);
    // The file's bytes; false when an object cannot be written.
    bool WriteToMemory(std::vector<uint8_t>& bytes, std::string& error);

private:
    struct Entry
    {
        Object* object;
        int64_t pathID;
    };

    uint32_t m_Version;
    bool m_BigEndian;
    std::vector<Entry> m_Objects;
    struct ExternalEntry
    {
        Object* object;
        // Index into m_Externals.
        size_t file;
        int64_t pathID;
    };
    std::vector<FileIdentifier> m_Externals;
    std::vector<ExternalEntry> m_ExternalObjects;
    std::map<int, StoredLayoutChange> m_LayoutChanges;
};
