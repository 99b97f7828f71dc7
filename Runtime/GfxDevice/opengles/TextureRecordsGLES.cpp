#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include <unordered_set>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
// The IDs whose map entries are GL records: the map is shared with the other back end, and it
// cannot be walked.
std::unordered_set<TextureID>& OwnedIDs()
{
    static std::unordered_set<TextureID> owned;
    return owned;
}
} // namespace

TextureRecordGLES* FindTextureRecordGLES(TextureID id)
{
    if (OwnedIDs().count(id) == 0)
        return nullptr;
    return static_cast<TextureRecordGLES*>(TextureIdMap::Find(id));
}

TextureRecordGLES* GetTextureRecordGLES(TextureID id)
{
    if (TextureRecordGLES* found = FindTextureRecordGLES(id))
        return found;
    TextureRecordGLES* record = ORVEX_NEW(TextureRecordGLES, kMemGfxDevice)();
    if (!TextureIdMap::Insert(id, record))
    {
        ORVEX_DELETE(record, kMemGfxDevice);
        return nullptr;
    }
    OwnedIDs().insert(id);
    return record;
}

void EraseTextureRecordGLES(TextureID id)
{
    TextureRecordGLES* record = FindTextureRecordGLES(id);
    if (record == nullptr)
        return;
    TextureIdMap::Erase(id);
    OwnedIDs().erase(id);
    ORVEX_DELETE(record, kMemGfxDevice);
}

void ClearTextureRecordsGLES(void (*function)(TextureID, TextureRecordGLES&, void*), void* context)
{
    std::unordered_set<TextureID> owned;
    owned.swap(OwnedIDs());
    for (TextureID id : owned)
    {
        TextureRecordGLES* record = static_cast<TextureRecordGLES*>(TextureIdMap::Find(id));
        if (record == nullptr)
            continue;
        if (function != nullptr)
            function(id, *record, context);
        TextureIdMap::Erase(id);
        ORVEX_DELETE(record, kMemGfxDevice);
    }
}
