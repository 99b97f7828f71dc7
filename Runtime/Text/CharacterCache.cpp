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

namespace
{
// The same order in one 64-bit number while sizes stay in [0, 2^28) and styles in [0, 16),
// which holds for nearly every font: sorting those is cheaper.
constexpr int kShortStyleBits = 4;
constexpr int32_t kShortSizes = int32_t(1) << (32 - kShortStyleBits);
bool HasShortOrder(int32_t size, int32_t style)
{
    return size >= 0 && size < kShortSizes && style >= 0 && style < (1 << kShortStyleBits);
}
uint64_t ShortOrderOf(uint32_t index, int32_t size, int32_t style)
{
    return (uint64_t(index) << 32) | (uint64_t(uint32_t(size)) << kShortStyleBits) | uint64_t(uint32_t(style));
}
} // namespace

namespace
{
// Sorts numbers that mostly come in a few ascending runs, as the cache's entries do: a refill
// enters them in key order and each later request adds a run of its own. The runs are merged
// pairwise; numbers in no such order are sorted whole.
void SortRuns(std::vector<uint64_t>& keys)
{
    constexpr size_t kMostRuns = 64;
    std::vector<size_t> bounds(1, 0);
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (keys[i] < keys[i - 1])
        {
            if (bounds.size() == kMostRuns)
            {
                std::sort(keys.begin(), keys.end());
                return;
            }
            bounds.push_back(i);
        }
    }
    bounds.push_back(keys.size());
    std::vector<uint64_t> merged(keys.size());
    std::vector<size_t> mergedBounds;
    while (bounds.size() > 2)
    {
        mergedBounds.assign(1, 0);
        for (size_t run = 0; run + 1 < bounds.size(); run += 2)
        {
            const size_t begin = bounds[run], middle = bounds[run + 1];
            const size_t end = run + 2 < bounds.size() ? bounds[run + 2] : middle;
            std::merge(keys.begin() + std::ptrdiff_t(begin), keys.begin() + std::ptrdiff_t(middle),
                       keys.begin() + std::ptrdiff_t(middle), keys.begin() + std::ptrdiff_t(end),
                       merged.begin() + std::ptrdiff_t(begin));
            mergedBounds.push_back(end);
        }
        keys.swap(merged);
        bounds.swap(mergedBounds);
    }
}
} // namespace

std::vector<GlyphKey> CharacterCache::CollectUsedInFrame(int frame) const
{
    std::vector<uint64_t> shortOrder;
    bool allShort = true;
    for (const CharacterInfo& info : m_Table->entries)
    {
        if (info.lastUsedFrame != frame)
            continue;
        if (!HasShortOrder(info.size, info.style))
        {
            allShort = false;
            break;
        }
        shortOrder.push_back(ShortOrderOf(info.index, info.size, info.style));
    }
    if (allShort)
    {
        SortRuns(shortOrder);
        std::vector<GlyphKey> used;
        used.reserve(shortOrder.size());
        for (uint64_t key : shortOrder)
            used.push_back(MakeGlyphKey(uint32_t(key >> 32), int32_t(uint32_t(key) >> kShortStyleBits),
                                        int32_t(uint32_t(key) & ((1u << kShortStyleBits) - 1))));
        return used;
    }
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
