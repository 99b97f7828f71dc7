#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/TextMeshCache.h"

namespace
{
FontTextureRebuiltHandler gRebuiltHandler = nullptr;
TextMeshRefreshHandler gRefreshHandler = nullptr;
} // namespace

void SetFontTextureRebuiltHandler(FontTextureRebuiltHandler handler)
{
    gRebuiltHandler = handler;
}

FontTextureRebuiltHandler GetFontTextureRebuiltHandler()
{
    return gRebuiltHandler;
}

void RaiseFontTextureRebuilt(TextRenderingPrivate::Font& font)
{
    if (gRebuiltHandler != nullptr)
        gRebuiltHandler(font);
}

void SetTextMeshRefreshHandler(TextMeshRefreshHandler handler)
{
    gRefreshHandler = handler;
}

TextMeshRefreshHandler GetTextMeshRefreshHandler()
{
    return gRefreshHandler;
}

void RunTextMeshRefreshHooks()
{
    TextMeshCache::Flush();
    if (gRefreshHandler != nullptr)
        gRefreshHandler();
}
