#include "Runtime/Graphics/TextureObjectMap.h"
#include <map>

namespace
{
std::map<TextureID, Texture*>* gTextureObjectMap = nullptr;
}

void CreateTextureObjectMap()
{
    if (gTextureObjectMap == nullptr)
        gTextureObjectMap = new std::map<TextureID, Texture*>();
}

void DestroyTextureObjectMap()
{
    delete gTextureObjectMap;
    gTextureObjectMap = nullptr;
}

void TextureObjectMapInsert(TextureID id, Texture* texture)
{
    if (gTextureObjectMap != nullptr)
        gTextureObjectMap->emplace(id, texture);
}

void TextureObjectMapErase(TextureID id)
{
    if (gTextureObjectMap != nullptr)
        gTextureObjectMap->erase(id);
}

Texture* TextureObjectMapFind(TextureID id)
{
    if (gTextureObjectMap == nullptr)
        return nullptr;
    auto found = gTextureObjectMap->find(id);
    return found != gTextureObjectMap->end() ? found->second : nullptr;
}
