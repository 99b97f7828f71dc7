#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include <cstdio>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/ScriptComponentTypes.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"

namespace
{
// References are written as file references.
constexpr uint32_t kFileReferenceFlags = 0x1;
} // namespace

ObjectFileWriter::ObjectFileWriter(uint32_t version, bool bigEndian) : m_Version(version), m_BigEndian(bigEndian) {}

int64_t ObjectFileWriter::Add(Object& object)
{
    const int64_t pathID = int64_t(m_Objects.size()) + 1;
    m_Objects.push_back(Entry{&object, pathID});
    return pathID;
}

void ObjectFileWriter::AddExternalObject(Object& object, const FileIdentifier& file, int64_t pathID)
{
    size_t index = 0;
    while (index < m_Externals.size() && m_Externals[index].pathName != file.pathName)
        ++index;
    if (index == m_Externals.size())
        m_Externals.push_back(file);
    m_ExternalObjects.push_back(ExternalEntry{&object, index, pathID});
}

bool ObjectFileWriter::WriteToMemory(std::vector<uint8_t>& bytes, std::string& error)
{
    SerializedFileWriter writer(m_Version, m_BigEndian);
    for (const FileIdentifier& file : m_Externals)
        writer.AddExternal(file);
    {
        WriteReferenceMapping mapping;
        ScriptComponentTypes scriptTypes;
        for (const Entry& entry : m_Objects)
            mapping.Map(*entry.object, 0, entry.pathID);
        // Local file n above 0 is external file n - 1.
        for (const ExternalEntry& entry : m_ExternalObjects)
            mapping.Map(*entry.object, int32_t(entry.file) + 1, entry.pathID);
        for (const Entry& entry : m_Objects)
        {
            const auto change = m_LayoutChanges.find(entry.object->GetClassID());
            const StoredLayoutChange* layout = change != m_LayoutChanges.end() ? &change->second : nullptr;
            const int32_t typeID = scriptTypes.TypeIDOf(*entry.object);
            if (!writer.AddObject(entry.pathID, *entry.object, kFileReferenceFlags, typeID, -1, layout))
            {
                error = std::string("could not write an object of class ") +
                        Object::ClassIDToString(entry.object->GetClassID());
                return false;
            }
        }
    }
    bytes = writer.Write();
    return true;
}

bool ObjectFileWriter::WriteToFile(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!WriteToMemory(bytes, error))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = "cannot create " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        error = "cannot write " + path;
        std::remove(path.c_str());
        return false;
    }
    return true;
}
