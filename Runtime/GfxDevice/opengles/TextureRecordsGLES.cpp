#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include <unordered_map>

namespace
{
std::unordered_map<TextureID, TextureRecordGLES>& Records()
{
    static std::unordered_map<TextureID, TextureRecordGLES> records;
    return records;
}
} // namespace

TextureRecordGLES* FindTextureRecordGLES(TextureID id)
{
    auto found = Records().find(id);
    return found != Records().end() ? &found->second : nullptr;
}

TextureRecordGLES& GetTextureRecordGLES(TextureID id)
{
    return Records()[id];
}

void EraseTextureRecordGLES(TextureID id)
{
    Records().erase(id);
}

void ClearTextureRecordsGLES(void (*function)(TextureID, TextureRecordGLES&, void*), void* context)
{
    if (function != nullptr)
        for (auto& entry : Records())
            function(entry.first, entry.second, context);
    Records().clear();
}
