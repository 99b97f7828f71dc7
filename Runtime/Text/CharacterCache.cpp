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

namespace
{
// A key's place in the cache's order as one number: index (unsigned), then size, then style,
// the signed ones flipped into unsigned order.
unsigned __int128 OrderOf(uint32_t index, int32_t size, int32_t style)
{
    return (static_cast<unsigned __int128>(index) << 64) | (uint64_t(uint32_t(size) ^ 0x80000000u) << 32) |
           uint64_t(uint32_t(style) ^ 0x80000000u);
}
} // namespace

std::vector<GlyphKey> CharacterCache::CollectUsedInFrame(int frame) const
{
    std::vector<unsigned __int128> order;
    for (const CharacterInfo& info : m_Table->entries)
    {
        if (info.lastUsedFrame == frame)
            order.push_back(OrderOf(info.index, info.size, info.style));
    }
    std::sort(order.begin(), order.end());
    std::vector<GlyphKey> used;
    used.reserve(order.size());
    for (unsigned __int128 key : order)
        used.push_back(MakeGlyphKey(uint32_t(uint64_t(key >> 64)), int32_t(uint32_t(uint64_t(key) >> 32) ^ 0x80000000u),
                                    int32_t(uint32_t(uint64_t(key)) ^ 0x80000000u)));
    return used;
}
