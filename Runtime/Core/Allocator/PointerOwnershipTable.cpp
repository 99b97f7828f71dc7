#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

// Interior levels, from the top: address bits 40-47, 32-39, 25-31, 18-24 and 13-17; the leaves
// below them cover bits 4-12.
namespace
{
constexpr unsigned kShifts[] = {40, 32, 25, 18, 13};
constexpr unsigned kBits[] = {8, 8, 7, 7, 5};
constexpr int kLevelCount = 5;

template <int Level>
inline size_t EntryIndex(uintptr_t address)
{
    return (address >> kShifts[Level]) & ((uintptr_t(1) << kBits[Level]) - 1);
}
inline size_t EntryCount(int level) { return size_t(1) << kBits[level]; }
}

struct PointerOwnershipTable::Node
{
    uintptr_t count; // children present
    void* entries[];
};

static size_t NodeBytes(int level) { return sizeof(uintptr_t) + EntryCount(level) * sizeof(void*); }

PointerOwnershipTable::~PointerOwnershipTable() { Clear(); }

void* PointerOwnershipTable::AllocateTable(size_t bytes)
{
    void* table = LowLevelAllocator::Calloc(1, bytes);
    if (table != nullptr)
        m_OverheadBytes += bytes;
    return table;
}

PointerOwnershipTable::Node* PointerOwnershipTable::LeafParent(uintptr_t address, bool create)
{
    if (m_Root == nullptr)
    {
        if (!create)
            return nullptr;
        m_Root = static_cast<Node*>(AllocateTable(NodeBytes(0)));
        if (m_Root == nullptr)
            return nullptr;
    }
    Node* node = m_Root;
    // Unrolled: each step is one dependent load.
    auto step = [&](size_t index, int childLevel) -> Node* {
        void*& entry = node->entries[index];
        if (entry == nullptr)
        {
            if (!create)
                return nullptr;
            entry = AllocateTable(NodeBytes(childLevel));
            if (entry == nullptr)
                return nullptr;
            node->count++;
        }
        return static_cast<Node*>(entry);
    };
    if (!(node = step(EntryIndex<0>(address), 1)))
        return nullptr;
    if (!(node = step(EntryIndex<1>(address), 2)))
        return nullptr;
    if (!(node = step(EntryIndex<2>(address), 3)))
        return nullptr;
    if (!(node = step(EntryIndex<3>(address), 4)))
        return nullptr;
    return node;
}

bool PointerOwnershipTable::InsertSlow(uintptr_t address)
{
    if (!IsRecordable(reinterpret_cast<const void*>(address)))
        return false;
    Node* parent = LeafParent(address, true);
    if (parent == nullptr)
        return false;
    void*& slot = parent->entries[EntryIndex<4>(address)];
    if (slot == nullptr)
    {
        Leaf* leaf = m_ReserveLeaf;
        if (leaf != nullptr)
            m_ReserveLeaf = nullptr;
        else
            leaf = static_cast<Leaf*>(AllocateTable(sizeof(Leaf)));
        if (leaf == nullptr)
            return false;
        slot = leaf;
        parent->count++;
    }
    Leaf* leaf = static_cast<Leaf*>(slot);
    SetBit(*leaf, address);
    m_CachedLeafKey = address >> kLeafShift;
    m_CachedLeaf = leaf;
    return true;
}

bool PointerOwnershipTable::RemoveSlow(uintptr_t address, bool keepLeaf)
{
    if (!IsRecordable(reinterpret_cast<const void*>(address)))
        return false;
    Node* parent = LeafParent(address, false);
    if (parent == nullptr || parent->entries[EntryIndex<4>(address)] == nullptr)
        return false;
    Leaf* leaf = static_cast<Leaf*>(parent->entries[EntryIndex<4>(address)]);
    if (!ClearBit(*leaf, address))
        return false;
    m_CachedLeafKey = address >> kLeafShift;
    m_CachedLeaf = leaf;
    if (leaf->count == 0 && !keepLeaf)
        ReleaseLeafIfEmpty(address);
    return true;
}

void PointerOwnershipTable::ReleaseLeafIfEmpty(uintptr_t address)
{
    if (!IsRecordable(reinterpret_cast<const void*>(address)))
        return;
    Node* parent = LeafParent(address, false);
    if (parent == nullptr)
        return;
    void*& slot = parent->entries[EntryIndex<4>(address)];
    Leaf* leaf = static_cast<Leaf*>(slot);
    if (leaf == nullptr || leaf->count != 0)
        return;
    slot = nullptr;
    parent->count--;
    if (m_CachedLeaf == leaf)
    {
        m_CachedLeaf = nullptr;
        m_CachedLeafKey = ~uintptr_t(0);
    }
    // Only leaves go; the upper levels stay for the next allocation nearby.
    if (m_ReserveLeaf == nullptr)
    {
        m_ReserveLeaf = leaf; // all its bits are clear already
        return;
    }
    LowLevelAllocator::Free(leaf);
    m_OverheadBytes -= sizeof(Leaf);
}

bool PointerOwnershipTable::Contains(const void* pointer) const
{
    if (!IsRecordable(pointer))
        return false;
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const Leaf* leaf = nullptr;
    if ((address >> kLeafShift) == m_CachedLeafKey && m_CachedLeaf != nullptr)
    {
        leaf = m_CachedLeaf;
    }
    else
    {
        const Node* parent = const_cast<PointerOwnershipTable*>(this)->LeafParent(address, false);
        if (parent == nullptr)
            return false;
        leaf = static_cast<const Leaf*>(parent->entries[EntryIndex<4>(address)]);
        if (leaf == nullptr)
            return false;
    }
    return (leaf->bits[(address >> 9) & (kLeafWords - 1)] & Bit(address)) != 0;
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
    LowLevelAllocator::Free(m_ReserveLeaf);
    m_Root = nullptr;
    m_ReserveLeaf = nullptr;
    m_CachedLeaf = nullptr;
    m_CachedLeafKey = ~uintptr_t(0);
    m_OverheadBytes = 0;
}
