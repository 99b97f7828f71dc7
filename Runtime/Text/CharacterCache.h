#pragma once
// A dynamic font's entries that the fast table cannot hold (another size or style, or an
// index past 255), found by (index, size, style).
#include <memory>
#include <vector>
#include "Runtime/Text/CharacterInfo.h"
#include "Runtime/Text/GlyphKey.h"

class CharacterCache
{
public:
    CharacterCache();
    ~CharacterCache();
    CharacterCache(const CharacterCache&) = delete;
    CharacterCache& operator=(const CharacterCache&) = delete;

    // Null when the key is absent. The pointer holds until the next Insert or Clear.
    CharacterInfo* Find(uint32_t index, int32_t size, int32_t style);
    // An existing key keeps its entry.
    void Insert(const CharacterInfo& info);
    void Clear();
    size_t GetCount() const;
    // The keys of the entries last used in the frame, in the order of CharacterInfo's key
    // (index unsigned, size, style).
    std::vector<GlyphKey> CollectUsedInFrame(int frame) const;

private:
    struct Table;
    std::unique_ptr<Table> m_Table;
};
