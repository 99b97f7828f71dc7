#include "Runtime/Text/CharacterCache.h"
#include <algorithm>
#include "Runtime/Text/GlyphSlotTable.h"

// Entries in one array, found through a directly indexed table of slots: a rebuild asks for
// thousands of keys that are not there, and each such miss reads only a small page.
struct CharacterCache::Table
{
    GlyphSlotTable slots;
    std::vector<CharacterInfo> entries;
};

CharacterCache::CharacterCache() : m_Table(new Table()) {}
CharacterCache::~CharacterCache() = default;

CharacterInfo* CharacterCache::Find(uint32_t index, int32_t size, int32_t style)
{
    const uint32_t slot = m_Table->slots.Find(MakeGlyphKey(index, size, style));
    return slot != GlyphSlotTable::kAbsent ? &m_Table->entries[slot] : nullptr;
}

void CharacterCache::Insert(const CharacterInfo& info)
{
    Table& table = *m_Table;
    if (table.slots.Insert(MakeGlyphKey(info.index, info.size, info.style), uint32_t(table.entries.size())))
        table.entries.push_back(info);
}

void CharacterCache::Clear()
{
    m_Table->slots.Clear();
    m_Table->entries.clear();
}

size_t CharacterCache::GetCount() const
{
    return m_Table->entries.size();
}

std::vector<GlyphKey> CharacterCache::CollectUsedInFrame(int frame) const
{
    std::vector<GlyphKey> used;
    for (const CharacterInfo& info : m_Table->entries)
    {
        if (info.lastUsedFrame == frame)
            used.push_back(MakeGlyphKey(info.index, info.size, info.style));
    }
    std::sort(used.begin(), used.end(), GlyphKeyLess);
    return used;
}
