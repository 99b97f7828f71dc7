#pragma once
// Records which addresses start a live allocation of one allocator: one bit per 16-byte
// granule in a radix table over the 48-bit user address space. Answers exactly for pointers
// on a granule start and never touches the allocation itself. Not locked: the owner serialises.
#include <cstddef>
#include <cstdint>

class PointerOwnershipTable
{
public:
    PointerOwnershipTable() = default;
    ~PointerOwnershipTable();
    PointerOwnershipTable(const PointerOwnershipTable&) = delete;
    PointerOwnershipTable& operator=(const PointerOwnershipTable&) = delete;

    // Sets the pointer's bit, creating tables on first need. False when the pointer cannot be
    // recorded (not on a granule, outside the address space, or a table could not be had).
    bool Insert(const void* pointer);
    // Clears the pointer's bit; false when it was not set. An emptied leaf is freed unless
    // keepLeaf asks to keep it (so that re-inserting the same pointer cannot fail).
    bool Remove(const void* pointer, bool keepLeaf = false);
    bool Contains(const void* pointer) const;
    // Frees the leaf that covers the pointer when no bit of it is set.
    void ReleaseLeafIfEmpty(uintptr_t address);
    void ReleaseLeafIfEmpty(const void* pointer) { ReleaseLeafIfEmpty(reinterpret_cast<uintptr_t>(pointer)); }
    // Frees every table.
    void Clear();

    // Bytes of the tables in use.
    size_t OverheadBytes() const { return m_OverheadBytes; }

    static bool IsRecordable(const void* pointer)
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        return address != 0 && (address & (kGranule - 1)) == 0 && address < (uintptr_t(1) << kAddressBits);
    }

    enum : size_t
    {
        kGranule = 16,
        kAddressBits = 48,
    };

private:
    struct Node;
    struct Leaf;

    void FreeNode(Node* node, int level);
    // The lowest interior node on the pointer's path, or null.
    Node* FindLeafParent(uintptr_t address) const;

    Node* m_Root = nullptr;
    size_t m_OverheadBytes = 0;
};
