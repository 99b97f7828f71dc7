#pragma once
// The menus' picture lookups, answered by the sprite loader.
namespace Game
{
class MenuSpritesLink;

MenuSpritesLink& MenuSpritesFromLoader();
} // namespace Game
