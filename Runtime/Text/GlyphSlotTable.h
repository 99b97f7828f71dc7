#pragma once
// Glyph keys to slot numbers, indexed directly: a key's (size, style) picks a group, the
// group's pages are indexed by the character. Texture rebuilds look up and insert every glyph
// again, and most fonts use few sizes with characters close together, so a lookup is a few
// loads from small pages instead of a probe through a table as large as the whole key set.
#include <cstdint>
#include <memory>
#include <vector>
#include "Runtime/Text/GlyphKey.h"

class GlyphSlotTable
{
public:
    static constexpr uint32_t kAbsent = 0xffffffffu;

    GlyphSlotTable();
    ~GlyphSlotTable();
    GlyphSlotTable(const GlyphSlotTable&) = delete;
    GlyphSlotTable& operator=(const GlyphSlotTable&) = delete;

    // The key's slot, kAbsent when the key is not held.
    uint32_t Find(const GlyphKey& key) const
    {
        if (const uint32_t* page = FirstPageOf(key))
            return page[key.index];
        if (key.index < kPageSize && SmallGroupIndex(key.size, key.style) >= 0)
            return kAbsent;
        if (key.index >= kPagedIndices)
            return FindFar(key);
        const Group* group = FindGroup(key.size, key.style);
        if (group == nullptr)
            return kAbsent;
        const uint32_t page = key.index >> kPageBits;
        return page < group->pages.size() && group->pages[page] != nullptr
                   ? group->pages[page][key.index & (kPageSize - 1)]
                   : kAbsent;
    }
    // Puts the slot (any value but kAbsent) under the key unless the key holds one; true
    // when it was put.
    bool Insert(const GlyphKey& key, uint32_t slot)
    {
        // A refill puts keys into groups and pages that exist: those are written here.
        if (uint32_t* page = FirstPageOf(key))
        {
            uint32_t& held = page[key.index];
            if (held != kAbsent)
                return false;
            held = slot;
            return true;
        }
        if (key.index < kPagedIndices)
        {
            if (const Group* group = FindGroup(key.size, key.style))
            {
                const uint32_t page = key.index >> kPageBits;
                if (page < group->pages.size() && group->pages[page] != nullptr)
                {
                    uint32_t& held = group->pages[page][key.index & (kPageSize - 1)];
                    if (held != kAbsent)
                        return false;
                    held = slot;
                    return true;
                }
            }
        }
        return InsertSlow(key, slot);
    }
    // Puts the slot under the key, replacing what it held.
    void Set(const GlyphKey& key, uint32_t slot);
    // Forgets every key.
    void Clear();

private:
    static constexpr uint32_t kPageBits = 8;
    static constexpr uint32_t kPageSize = 1u << kPageBits;
    // Characters past the 16-bit range are rare (only stored tables carry them) and go to a
    // hash table of their own.
    static constexpr uint32_t kPagedIndices = 0x10000u;

    struct Group
    {
        int32_t size = 0, style = 0;
        std::vector<std::unique_ptr<uint32_t[]>> pages;
    };
    struct FarTable;

    const Group* FindGroup(int32_t size, int32_t style) const
    {
        // Small groups are indexed directly: refills come a character at a time over all sizes,
        // so consecutive keys mostly change group.
        const int32_t small = SmallGroupIndex(size, style);
        if (small >= 0)
        {
            const uint32_t index = size_t(small) < m_SmallGroups.size() ? m_SmallGroups[size_t(small)] : kAbsent;
            return index != kAbsent ? &m_Groups[index] : nullptr;
        }
        if (m_LastGroup < m_Groups.size() && m_Groups[m_LastGroup].size == size &&
            m_Groups[m_LastGroup].style == style)
            return &m_Groups[m_LastGroup];
        return FindGroupSlow(size, style);
    }
    // The first page of the key's group when the key lies in it and the group is a small one
    // with that page; null otherwise. Most fonts' characters all lie in the first page, so most
    // lookups read only this.
    uint32_t* FirstPageOf(const GlyphKey& key) const
    {
        if (key.index >= kPageSize)
            return nullptr;
        const int32_t small = SmallGroupIndex(key.size, key.style);
        return small >= 0 && size_t(small) < m_FirstPages.size() ? m_FirstPages[size_t(small)] : nullptr;
    }
    const Group* FindGroupSlow(int32_t size, int32_t style) const;
    Group& GetGroup(int32_t size, int32_t style);
    uint32_t* SlotFor(const GlyphKey& key);
    bool InsertSlow(const GlyphKey& key, uint32_t slot);
    uint32_t FindFar(const GlyphKey& key) const;

    // Groups of sizes below kSmallSizes and styles 0 to 3 by size * 4 + style, the rest
    // through the far table: a rebuild's glyphs come sorted by character, so consecutive
    // keys mostly change group.
    static constexpr int32_t kSmallSizes = 1024;
    static int32_t SmallGroupIndex(int32_t size, int32_t style)
    {
        return size >= 0 && size < kSmallSizes && style >= 0 && style < 4 ? size * 4 + style : -1;
    }

    std::vector<Group> m_Groups;
    std::vector<uint32_t> m_SmallGroups;
    // Beside m_SmallGroups: each small group's first page, null while it has none.
    std::vector<uint32_t*> m_FirstPages;
    // The far group the last lookup went to: requests come a size at a time.
    mutable size_t m_LastGroup = 0;
    std::unique_ptr<FarTable> m_Far;
};
