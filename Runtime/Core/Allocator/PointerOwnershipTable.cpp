#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

// Interior levels, from the top: address bits 40-47, 32-39, 25-31, 18-24 and 13-17. A leaf
// covers bits 4-12: word index bits 9-12, bit number bits 4-8.
namespace
{
struct LevelShape
{
    unsigned shift;
    unsigned bits;
};
constexpr LevelShape kLevels[] = {{40, 8}, {32, 8}, {25, 7}, {18, 7}, {13, 5}};
constexpr int kLevelCount = sizeof(kLevels) / sizeof(kLevels[0]);
constexpr int kLeafWords = 16;

inline size_t EntryIndex(uintptr_t address, int level)
{
    return (address >> kLevels[level].shift) & ((uintptr_t(1) << kLevels[level].bits) - 1);
}
inline size_t EntryCount(int level) { return size_t(1) << kLevels[level].bits; }
}

struct PointerOwnershipTable::Node
{
    uintptr_t count; // children present
    void* entries[];
};

struct PointerOwnershipTable::Leaf
{
    uint32_t count; // bits set
    uint32_t bits[kLeafWords];
};

static size_t NodeBytes(int level) { return sizeof(uintptr_t) + EntryCount(level) * sizeof(void*); }

PointerOwnershipTable::~PointerOwnershipTable() { Clear(); }

bool PointerOwnershipTable::Insert(const void* pointer)
{
    if (!IsRecordable(pointer))
        return false;
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (m_Root == nullptr)
    {
        m_Root = static_cast<Node*>(LowLevelAllocator::Calloc(1, NodeBytes(0)));
        if (m_Root == nullptr)
            return false;
        m_OverheadBytes += NodeBytes(0);
    }
    Node* node = m_Root;
    for (int level = 0; level < kLevelCount; ++level)
    {
        void*& entry = node->entries[EntryIndex(address, level)];
        if (entry == nullptr)
        {
            size_t bytes = level + 1 < kLevelCount ? NodeBytes(level + 1) : sizeof(Leaf);
            entry = LowLevelAllocator::Calloc(1, bytes);
            if (entry == nullptr)
                return false;
            m_OverheadBytes += bytes;
            node->count++;
        }
        if (level + 1 == kLevelCount)
        {
            Leaf* leaf = static_cast<Leaf*>(entry);
            uint32_t& word = leaf->bits[(address >> 9) & (kLeafWords - 1)];
            uint32_t bit = 1u << ((address >> 4) & 31);
            if ((word & bit) == 0)
            {
                word |= bit;
                leaf->count++;
            }
            return true;
        }
        node = static_cast<Node*>(entry);
    }
    return false;
}

PointerOwnershipTable::Node* PointerOwnershipTable::FindLeafParent(uintptr_t address) const
{
    Node* node = m_Root;
    for (int level = 0; node != nullptr && level + 1 < kLevelCount; ++level)
        node = static_cast<Node*>(node->entries[EntryIndex(address, level)]);
    return node;
}

bool PointerOwnershipTable::Remove(const void* pointer, bool keepLeaf)
{
    if (!IsRecordable(pointer))
        return false;
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    Node* parent = FindLeafParent(address);
    if (parent == nullptr)
        return false;
    void*& leafEntry = parent->entries[EntryIndex(address, kLevelCount - 1)];
    Leaf* leaf = static_cast<Leaf*>(leafEntry);
    if (leaf == nullptr)
        return false;
    uint32_t& word = leaf->bits[(address >> 9) & (kLeafWords - 1)];
    uint32_t bit = 1u << ((address >> 4) & 31);
    if ((word & bit) == 0)
        return false;
    word &= ~bit;
    if (--leaf->count == 0 && !keepLeaf)
    {
        // Only leaves go back; the upper levels stay for the next allocation nearby.
        LowLevelAllocator::Free(leaf);
        leafEntry = nullptr;
        parent->count--;
        m_OverheadBytes -= sizeof(Leaf);
    }
    return true;
}

void PointerOwnershipTable::ReleaseLeafIfEmpty(uintptr_t address)
{
    if (!IsRecordable(reinterpret_cast<const void*>(address)))
        return;
    Node* parent = FindLeafParent(address);
    if (parent == nullptr)
        return;
    void*& leafEntry = parent->entries[EntryIndex(address, kLevelCount - 1)];
    Leaf* leaf = static_cast<Leaf*>(leafEntry);
    if (leaf == nullptr || leaf->count != 0)
        return;
    LowLevelAllocator::Free(leaf);
    leafEntry = nullptr;
    parent->count--;
    m_OverheadBytes -= sizeof(Leaf);
}

bool PointerOwnershipTable::Contains(const void* pointer) const
{
    if (!IsRecordable(pointer))
        return false;
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const Node* parent = FindLeafParent(address);
    if (parent == nullptr)
        return false;
    const Leaf* leaf = static_cast<const Leaf*>(parent->entries[EntryIndex(address, kLevelCount - 1)]);
    if (leaf == nullptr)
        return false;
    return (leaf->bits[(address >> 9) & (kLeafWords - 1)] >> ((address >> 4) & 31)) & 1u;
}

void PointerOwnershipTable::FreeNode(Node* node, int level)
{
    size_t count = EntryCount(level);
    for (size_t i = 0; i < count; ++i)
    {
        if (node->entries[i] == nullptr)
            continue;
        if (level + 1 < kLevelCount)
            FreeNode(static_cast<Node*>(node->entries[i]), level + 1);
        else
            LowLevelAllocator::Free(node->entries[i]);
    }
    LowLevelAllocator::Free(node);
}

void PointerOwnershipTable::Clear()
{
    if (m_Root != nullptr)
        FreeNode(m_Root, 0);
    m_Root = nullptr;
    m_OverheadBytes = 0;
}
