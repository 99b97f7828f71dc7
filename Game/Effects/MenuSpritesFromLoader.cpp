#include "Game/Effects/MenuSpritesFromLoader.h"
#include "Game/Effects/SpriteLoader.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace Game
{
namespace
{
class LoaderSprites final : public MenuSpritesLink
{
public:
    Ref<OrvexEngine::Sprite> GetSprite(const ScriptString& pageName, const ScriptString& spriteName) override
    {
        return SpriteLoader::GetSprite(pageName, spriteName);
    }
};
} // namespace

MenuSpritesLink& MenuSpritesFromLoader()
{
    static LoaderSprites sprites;
    return sprites;
}
} // namespace Game
