#include "Runtime/Text/CharacterCache.h"
#include <algorithm>
#include <sparsehash/dense_hash_map>

// Open addressing: entries sit in one array, so the lookups a request makes per character
// do not chase a node each.
struct CharacterCache::Table
{
    google::dense_hash_map<GlyphKey, CharacterInfo, GlyphKeyHash> entries;
    Table()
    {
        GlyphKey empty;
        empty.marker = 1;
        entries.set_empty_key(empty);
    }
};

CharacterCache::CharacterCache() : m_Table(new Table()) {}
CharacterCache::~CharacterCache() = default;

CharacterInfo* CharacterCache::Find(uint32_t index, int32_t size, int32_t style)
{
    GlyphKey key;
    key.index = index;
    key.size = size;
    key.style = style;
    auto found = m_Table->entries.find(key);
    return found != m_Table->entries.end() ? &found->second : nullptr;
}

void CharacterCache::Insert(const CharacterInfo& info)
{
    GlyphKey key;
    key.index = info.index;
    key.size = info.size;
    key.style = info.style;
    m_Table->entries.insert(std::make_pair(key, info));
}

void CharacterCache::Clear()
{
    // The table is about to be refilled with about as many entries: its slots stay.
    m_Table->entries.clear_no_resize();
}

size_t CharacterCache::GetCount() const
{
    return m_Table->entries.size();
}

std::vector<GlyphKey> CharacterCache::CollectUsedInFrame(int frame) const
{
    std::vector<GlyphKey> used;
    for (const auto& entry : m_Table->entries)
    {
        if (entry.second.lastUsedFrame == frame)
            used.push_back(entry.first);
    }
    std::sort(used.begin(), used.end(), [](const GlyphKey& a, const GlyphKey& b) {
        if (a.index != b.index)
            return a.index < b.index;
        if (a.size != b.size)
            return a.size < b.size;
        return a.style < b.style;
    });
    return used;
}
