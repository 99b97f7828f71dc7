#include "Game/Menus/MenuSpritesLink.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace Game
{
MenuSpritesLink* MenuSpritesLink::current = nullptr;

Ref<OrvexEngine::Sprite> MenuSpritesLink::Find(const ScriptString& pageName, const ScriptString& spriteName)
{
    return current != nullptr ? current->GetSprite(pageName, spriteName) : Ref<OrvexEngine::Sprite>();
}
} // namespace Game
