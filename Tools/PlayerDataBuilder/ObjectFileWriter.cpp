#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include <cstdio>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
// References are written as file references.
constexpr uint32_t kFileReferenceFlags = 0x1;

// The write side of the reference mapping while the file is written; everything else
// answers as if no stored file existed.
class WriteMapping : public PersistentManagerInterface
{
public:
    explicit WriteMapping(const std::map<InstanceID, int64_t>& pathIDs)
        : m_PathIDs(pathIDs), m_Previous(GetPersistentManagerInterface())
    {
        SetPersistentManagerInterface(this);
    }
    ~WriteMapping() override { SetPersistentManagerInterface(m_Previous); }

    void Lock() override {}
    void Unlock() override {}
    void GetObjectsOfFile(const std::string&, dynamic_array<int64_t>&, dynamic_array<int>&) override {}
    InstanceID InstanceIDFromPathAndLocalID(const std::string&, int64_t) override { return 0; }
    Object* LoadObject(InstanceID) override { return nullptr; }
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override { return Object::IDToPointer(instanceID); }
    bool IsObjectAvailable(InstanceID) override { return false; }
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override
    {
        LocalObjectReference local;
        auto found = m_PathIDs.find(instanceID);
        if (found != m_PathIDs.end())
            local.localIdentifierInFile = found->second;
        return local;
    }
    InstanceID LocalToInstanceID(const LocalObjectReference&) override { return 0; }
    void DetachObjectFromFile(InstanceID, bool) override {}
    void ReserveInstanceIDRange() override {}

private:
    const std::map<InstanceID, int64_t>& m_PathIDs;
    PersistentManagerInterface* m_Previous;
};
} // namespace

ObjectFileWriter::ObjectFileWriter(uint32_t version, bool bigEndian) : m_Version(version), m_BigEndian(bigEndian) {}

int64_t ObjectFileWriter::Add(Object& object)
{
    const int64_t pathID = int64_t(m_Objects.size()) + 1;
    m_Objects.push_back(Entry{&object, pathID});
    m_PathIDs[object.GetInstanceID()] = pathID;
    return pathID;
}

bool ObjectFileWriter::WriteToMemory(std::vector<uint8_t>& bytes, std::string& error)
{
    SerializedFileWriter writer(m_Version, m_BigEndian);
    {
        WriteMapping mapping(m_PathIDs);
        for (const Entry& entry : m_Objects)
        {
            if (!writer.AddObject(entry.pathID, *entry.object, kFileReferenceFlags))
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
