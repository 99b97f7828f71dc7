#pragma once
// The package asset of procedural materials (`SubstanceArchive`): the kit assembly of its
// graphs, what the packing in progress has pushed of it, and the linked binaries it keeps
// per prototype name for the instances of its materials.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"

class SubstanceArchive : public NamedObject
{
    REGISTER_DERIVED_CLASS(SubstanceArchive, NamedObject)
public:
    explicit SubstanceArchive(MemoryLabel label);
    ~SubstanceArchive() override;

    void SetAssembly(const void* data, size_t size);
    const uint8_t* GetAssemblyData() const { return m_Assembly.data(); }
    size_t GetAssemblySize() const { return m_Assembly.size(); }

    // Stores a copy under the name (memory label "Substance"); false with a warning when the
    // name has one already or the copy cannot be made.
    bool SaveLinkedBinary(const std::string& prototypeName, const void* binary, size_t length);
    bool HasLinkedBinary(const std::string& prototypeName) const;
    // Only after a positive HasLinkedBinary.
    const void* GetLinkedBinary(const std::string& prototypeName) const;
    size_t GetLinkedBinaryLength(const std::string& prototypeName) const;

    // State of the packing in progress.
    bool m_AssemblyPushed = false;
    std::set<std::string> m_PushedPrototypes;

private:
    struct StoredBinary
    {
        void* data = nullptr;
        size_t length = 0;
    };
    std::vector<uint8_t> m_Assembly;
    std::map<std::string, StoredBinary> m_LinkedBinaries;
};

// A package with a run-time instance ID.
SubstanceArchive* CreateSubstanceArchive();
