#pragma once
// The finish panel's cup sounds played by the level's in-level menu controller.
namespace Game
{
class CupSoundsLink;

CupSoundsLink& IngameCupSounds();
} // namespace Game
