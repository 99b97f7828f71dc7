#pragma once
// The start-up's more-games link over the framework's more-games manager: the game
// controller hears the play button while it lives.
#include "Services/Managed/Game/MoreGamesLink.h"

namespace Game
{
class ManagedMoreGames : public MoreGamesLink
{
public:
    void AddDelegate(GameController& gameController) override;
    void Init() override;
    void DisplayMoreGames(const std::string& moduleIdentifier) override;

    // The one the game runs with.
    static ManagedMoreGames& Shared();
};
} // namespace Game
