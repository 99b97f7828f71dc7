#pragma once
// Menu and HUD pictures looked up at run time by texture page and sprite key: a page is the
// sprites stored under "TexturePages/" + its name, loaded together and cached until Flush.
// A sprite's key is its name before the first "."; the sprite named like the page is the
// page itself and has none.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Rendering/Sprite.h"

class ScriptString;

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
class SpriteLoader
{
public:
    // Null for a null name or a missing key. A page holding a sprite without "." or two
    // sprites with one key raises ArgumentException and is not cached.
    static Ref<OrvexEngine::Sprite> GetSprite(const ScriptString& pageName, const ScriptString& spriteName,
                                              bool dontLoad = false);
    static bool SpriteExists(const ScriptString& pageName, const ScriptString& spriteName);
    static ScriptString GetSpritePageName(const ScriptString& spriteName);
    static void Flush();
    static int32_t CachedPageCount();

private:
    static void AddNewPage(const ScriptString& pageName);
};
} // namespace Game
