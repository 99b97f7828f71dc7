#include "Runtime/Text/GlyphSlotTable.h"
#include <algorithm>
#include <sparsehash/dense_hash_map>

namespace
{
uint64_t GroupKey(int32_t size, int32_t style)
{
    return (uint64_t(uint32_t(size)) << 32) | uint64_t(uint32_t(style));
}

struct GroupKeyHash
{
    size_t operator()(uint64_t key) const
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return size_t(key);
    }
};
} // namespace

struct GlyphSlotTable::FarTable
{
    // Groups by (size, style); a font rarely has more than a few, but nothing bounds them.
    google::dense_hash_map<uint64_t, uint32_t, GroupKeyHash> groups;
    google::dense_hash_map<GlyphKey, uint32_t, GlyphKeyHash> far;
    FarTable()
    {
        // Only size and style both -1 pack to the empty marker; that group is kept aside.
        groups.set_empty_key(~uint64_t(0));
        far.set_empty_key(EmptyGlyphKey());
    }
    uint32_t allOnesGroup = kAbsent;
};

GlyphSlotTable::GlyphSlotTable() : m_Far(new FarTable()) {}
GlyphSlotTable::~GlyphSlotTable() = default;

const GlyphSlotTable::Group* GlyphSlotTable::FindGroupSlow(int32_t size, int32_t style) const
{
    const uint64_t key = GroupKey(size, style);
    uint32_t index = kAbsent;
    const int32_t small = SmallGroupIndex(size, style);
    if (small >= 0)
    {
        if (size_t(small) < m_SmallGroups.size())
            index = m_SmallGroups[size_t(small)];
    }
    else if (key == ~uint64_t(0))
        index = m_Far->allOnesGroup;
    else
    {
        auto found = m_Far->groups.find(key);
        if (found != m_Far->groups.end())
            index = found->second;
    }
    if (index == kAbsent)
        return nullptr;
    m_LastGroup = index;
    return &m_Groups[index];
}

GlyphSlotTable::Group& GlyphSlotTable::GetGroup(int32_t size, int32_t style)
{
    if (const Group* group = FindGroup(size, style))
        return const_cast<Group&>(*group);
    const uint32_t index = uint32_t(m_Groups.size());
    const uint64_t key = GroupKey(size, style);
    const int32_t small = SmallGroupIndex(size, style);
    if (small >= 0)
    {
        if (size_t(small) >= m_SmallGroups.size())
        {
            m_SmallGroups.resize(size_t(small) + 1, kAbsent);
            m_FirstPages.resize(size_t(small) + 1, nullptr);
        }
        m_SmallGroups[size_t(small)] = index;
    }
    else if (key == ~uint64_t(0))
        m_Far->allOnesGroup = index;
    else
        m_Far->groups.insert(std::make_pair(key, index));
    m_Groups.emplace_back();
    m_Groups.back().size = size;
    m_Groups.back().style = style;
    m_LastGroup = index;
    return m_Groups.back();
}

uint32_t* GlyphSlotTable::SlotFor(const GlyphKey& key)
{
    Group& group = GetGroup(key.size, key.style);
    const uint32_t page = key.index >> kPageBits;
    if (page >= group.pages.size())
        group.pages.resize(page + 1);
    if (group.pages[page] == nullptr)
    {
        group.pages[page].reset(new uint32_t[kPageSize]);
        std::fill(group.pages[page].get(), group.pages[page].get() + kPageSize, kAbsent);
        const int32_t small = SmallGroupIndex(key.size, key.style);
        if (page == 0 && small >= 0)
            m_FirstPages[size_t(small)] = group.pages[page].get();
    }
    return &group.pages[page][key.index & (kPageSize - 1)];
}

uint32_t GlyphSlotTable::FindFar(const GlyphKey& key) const
{
    auto found = m_Far->far.find(MakeGlyphKey(key.index, key.size, key.style));
    return found != m_Far->far.end() ? found->second : kAbsent;
}

bool GlyphSlotTable::InsertSlow(const GlyphKey& key, uint32_t slot)
{
    if (key.index >= kPagedIndices)
        return m_Far->far.insert(std::make_pair(MakeGlyphKey(key.index, key.size, key.style), slot)).second;
    uint32_t* held = SlotFor(key);
    if (*held != kAbsent)
        return false;
    *held = slot;
    return true;
}

void GlyphSlotTable::Set(const GlyphKey& key, uint32_t slot)
{
    if (key.index >= kPagedIndices)
        m_Far->far[MakeGlyphKey(key.index, key.size, key.style)] = slot;
    else
        *SlotFor(key) = slot;
}

void GlyphSlotTable::Clear()
{
    // Pages go with their groups: a rebuild refills only the sizes still in use.
    m_Groups.clear();
    std::fill(m_SmallGroups.begin(), m_SmallGroups.end(), kAbsent);
    std::fill(m_FirstPages.begin(), m_FirstPages.end(), nullptr);
    m_LastGroup = 0;
    m_Far->groups.clear_no_resize();
    m_Far->allOnesGroup = kAbsent;
    m_Far->far.clear_no_resize();
}
