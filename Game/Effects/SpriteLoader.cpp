#include "Game/Effects/SpriteLoader.h"
#include <map>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Resources.h"

namespace Game
{
namespace
{
struct SpriteLoadInfo
{
    std::vector<Ref<OrvexEngine::Sprite>> sprites;
    std::map<std::string, size_t> index;

    Ref<OrvexEngine::Sprite> GetSprite(const std::string& name) const
    {
        auto found = index.find(name);
        return found == index.end() ? Ref<OrvexEngine::Sprite>() : sprites[found->second];
    }
};

std::map<std::string, SpriteLoadInfo>& Pages()
{
    static std::map<std::string, SpriteLoadInfo> pages;
    return pages;
}

ScriptArray<Ref<OrvexEngine::Sprite>> LoadPage(const ScriptString& pageName)
{
    return OrvexEngine::Resources::LoadAll<OrvexEngine::Sprite>(ScriptString("TexturePages/") + pageName);
}
} // namespace

Ref<OrvexEngine::Sprite> SpriteLoader::GetSprite(const ScriptString& pageName, const ScriptString& spriteName,
                                                 bool dontLoad)
{
    if (pageName.IsNull() || spriteName.IsNull())
        return nullptr;
    const std::string page(pageName.View());
    auto cached = Pages().find(page);
    if (cached != Pages().end())
        return cached->second.GetSprite(std::string(spriteName.View()));
    if (dontLoad)
    {
        ScriptArray<Ref<OrvexEngine::Sprite>> sprites = LoadPage(pageName);
        for (int32_t i = 0; i < sprites.Length(); ++i)
        {
            if (sprites.Get(i) && sprites.Get(i)->get_name() == spriteName)
                return sprites.Get(i);
        }
        return nullptr;
    }
    AddNewPage(pageName);
    return Pages()[page].GetSprite(std::string(spriteName.View()));
}

bool SpriteLoader::SpriteExists(const ScriptString& pageName, const ScriptString& spriteName)
{
    if (pageName.IsNull() || spriteName.IsNull())
        return false;
    auto cached = Pages().find(std::string(pageName.View()));
    return cached != Pages().end() && cached->second.index.count(std::string(spriteName.View())) != 0;
}

ScriptString SpriteLoader::GetSpritePageName(const ScriptString&)
{
    return ScriptString::Empty();
}

void SpriteLoader::AddNewPage(const ScriptString& pageName)
{
    SpriteLoadInfo info;
    ScriptArray<Ref<OrvexEngine::Sprite>> sprites = LoadPage(pageName);
    const std::string page(pageName.View());
    for (int32_t i = 0; !sprites.IsNull() && i < sprites.Length(); ++i)
    {
        Ref<OrvexEngine::Sprite> sprite = sprites.Get(i);
        info.sprites.push_back(sprite);
        if (!sprite)
            continue;
        const std::string name(sprite->get_name().View());
        if (name == page)
            continue;
        const size_t dot = name.find('.');
        if (dot == std::string::npos)
            throw ArgumentException(ScriptString("The sprite \"" + name + "\" of the page \"" + page + "\" has no \".\" in its name."));
        const std::string key = name.substr(0, dot);
        if (!info.index.emplace(key, info.sprites.size() - 1).second)
            throw ArgumentException(ScriptString("The page \"" + page + "\" holds two sprites with the key \"" + key + "\"."));
    }
    Pages()[page] = std::move(info);
}

void SpriteLoader::Flush()
{
    for (auto& [page, info] : Pages())
    {
        for (const Ref<OrvexEngine::Sprite>& sprite : info.sprites)
        {
            if (sprite)
                OrvexEngine::Resources::UnloadAsset(sprite);
        }
        info.index.clear();
    }
    Pages().clear();
}

int32_t SpriteLoader::CachedPageCount()
{
    return int32_t(Pages().size());
}
} // namespace Game
