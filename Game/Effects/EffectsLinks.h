#pragma once
// The effects as the actors in play and the menus reach them.
namespace Game
{
class EffectsLink;
class MenuEffectsLink;
class OpponentEffectsLink;

EffectsLink& GameplayEffects();
MenuEffectsLink& MenuEffects();
OpponentEffectsLink& OpponentEffects();
} // namespace Game
