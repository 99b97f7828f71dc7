#pragma once
// The main menu's carousel items as its flow reaches them: the chapter tiles, the team
// flags and the jersey shop buttons.
namespace Game
{
class MainMenuItemsLink;

MainMenuItemsLink& MainMenuItems();
} // namespace Game
