#include "Runtime/Text/CharacterCache.h"
#include <algorithm>
#include <sparsehash/dense_hash_map>

// Entries in one array, found through an open-addressing index of small slots: a rebuild
// asks for thousands of keys that are not there, and each such miss reads only the index.
struct CharacterCache::Table
{
    google::dense_hash_map<GlyphKey, uint32_t, GlyphKeyHash> slots;
    std::vector<CharacterInfo> entries;
    Table() { slots.set_empty_key(EmptyGlyphKey()); }
};

CharacterCache::CharacterCache() : m_Table(new Table()) {}
CharacterCache::~CharacterCache() = default;

CharacterInfo* CharacterCache::Find(uint32_t index, int32_t size, int32_t style)
{
    auto found = m_Table->slots.find(MakeGlyphKey(index, size, style));
    return found != m_Table->slots.end() ? &m_Table->entries[found->second] : nullptr;
}

void CharacterCache::Insert(const CharacterInfo& info)
{
    Table& table = *m_Table;
    if (table.slots.insert(std::make_pair(MakeGlyphKey(info.index, info.size, info.style), uint32_t(table.entries.size())))
            .second)
        table.entries.push_back(info);
}

void CharacterCache::Clear()
{
    // The index is about to be refilled with about as many entries: its slots stay.
    m_Table->slots.clear_no_resize();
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
