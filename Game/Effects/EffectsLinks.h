#pragma once
// The effects as the actors in play and the menus reach them.
namespace Game
{
class EffectsLink;
class MenuEffectsLink;

EffectsLink& GameplayEffects();
MenuEffectsLink& MenuEffects();
} // namespace Game
