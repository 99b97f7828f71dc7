#include "Runtime/Graphics/ProceduralPackage.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/Logging/LogAssert.h"

// The class has its row but no library records it: nothing creates it from stored data.
void SubstanceArchive::RegisterClassInfo()
{
    RegisterClassFromTable<SubstanceArchive>();
}

int SubstanceArchive::GetClassIDVirtual() const
{
    return kClassID;
}

SubstanceArchive::SubstanceArchive(MemoryLabel label) : NamedObject(label) {}

SubstanceArchive::~SubstanceArchive()
{
    for (auto& entry : m_LinkedBinaries)
        FreeWithLabel(entry.second.data, kMemSubstance);
}

void SubstanceArchive::SetAssembly(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Assembly.assign(bytes, bytes + size);
}

bool SubstanceArchive::SaveLinkedBinary(const std::string& prototypeName, const void* binary, size_t length)
{
    if (HasLinkedBinary(prototypeName))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    void* copy = AllocateWithLabel(length, kMemSubstance, 32, __FILE__, __LINE__);
    if (!copy)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(copy, binary, length);
    m_LinkedBinaries[prototypeName] = {copy, length};
    return true;
}

bool SubstanceArchive::HasLinkedBinary(const std::string& prototypeName) const
{
    return m_LinkedBinaries.count(prototypeName) != 0;
}

const void* SubstanceArchive::GetLinkedBinary(const std::string& prototypeName) const
{
    const auto it = m_LinkedBinaries.find(prototypeName);
    return it != m_LinkedBinaries.end() ? it->second.data : nullptr;
}

size_t SubstanceArchive::GetLinkedBinaryLength(const std::string& prototypeName) const
{
    const auto it = m_LinkedBinaries.find(prototypeName);
    return it != m_LinkedBinaries.end() ? it->second.length : 0;
}

SubstanceArchive* CreateSubstanceArchive()
{
    SubstanceArchive* archive =
        static_cast<SubstanceArchive*>(ConstructObject<SubstanceArchive>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(archive);
    UnlockObjectCreation();
    archive->Reset();
    archive->AfterLoad(AfterLoadMode::CreatedFromCode);
    return archive;
}
