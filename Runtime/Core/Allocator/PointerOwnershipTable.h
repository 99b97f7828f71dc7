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
    bool Insert(const void* pointer)
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if ((address >> kLeafShift) == m_CachedLeafKey && m_CachedLeaf != nullptr && IsRecordable(pointer))
        {
            SetBit(*m_CachedLeaf, address);
            return true;
        }
        return InsertSlow(address);
    }
    // Clears the pointer's bit; false when it was not set. An emptied leaf leaves the table unless
    // keepLeaf asks to keep it (so that re-inserting the same pointer cannot fail).
    bool Remove(const void* pointer, bool keepLeaf = false)
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if ((address >> kLeafShift) == m_CachedLeafKey && m_CachedLeaf != nullptr && IsRecordable(pointer))
        {
            Leaf& leaf = *m_CachedLeaf;
            if (!ClearBit(leaf, address))
                return false;
            if (leaf.count == 0 && !keepLeaf)
                ReleaseLeafIfEmpty(address);
            return true;
        }
        return RemoveSlow(address, keepLeaf);
    }
    bool Contains(const void* pointer) const;
    // Takes the leaf that covers the pointer out of the table when no bit of it is set.
    void ReleaseLeafIfEmpty(uintptr_t address);
    void ReleaseLeafIfEmpty(const void* pointer) { ReleaseLeafIfEmpty(reinterpret_cast<uintptr_t>(pointer)); }
    // Frees every table.
    void Clear();

    // Bytes of the tables held, the reserve leaf included.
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
        kLeafWords = 16,
        // A leaf covers address bits 4-12.
        kLeafShift = 13,
    };

    struct Leaf
    {
        uint32_t count; // bits set
        uint32_t bits[kLeafWords];
    };

private:
    struct Node;

    static uint32_t& Word(Leaf& leaf, uintptr_t address) { return leaf.bits[(address >> 9) & (kLeafWords - 1)]; }
    static uint32_t Bit(uintptr_t address) { return 1u << ((address >> 4) & 31); }
    static void SetBit(Leaf& leaf, uintptr_t address)
    {
        uint32_t& word = Word(leaf, address);
        if ((word & Bit(address)) == 0)
        {
            word |= Bit(address);
            leaf.count++;
        }
    }
    static bool ClearBit(Leaf& leaf, uintptr_t address)
    {
        uint32_t& word = Word(leaf, address);
        if ((word & Bit(address)) == 0)
            return false;
        word &= ~Bit(address);
        leaf.count--;
        return true;
    }

    bool InsertSlow(uintptr_t address);
    bool RemoveSlow(uintptr_t address, bool keepLeaf);
    // The lowest interior table on the address's path; null when one is missing (and create is false).
    Node* LeafParent(uintptr_t address, bool create);
    void* AllocateTable(size_t bytes);
    void FreeNode(Node* node, int level);

    Node* m_Root = nullptr;
    size_t m_OverheadBytes = 0;
    // The leaf used last, by address >> kLeafShift: most requests fall near the previous one.
    uintptr_t m_CachedLeafKey = ~uintptr_t(0);
    Leaf* m_CachedLeaf = nullptr;
    // One emptied leaf kept for the next one needed, so that a lone allocation freed and made
    // again does not take and return a leaf from the C heap each time.
    Leaf* m_ReserveLeaf = nullptr;
};
