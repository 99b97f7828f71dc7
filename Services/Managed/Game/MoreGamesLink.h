#pragma once
// The more-games page as the start-up asks for it: the game controller as the play-button
// listener, the module started, then its page shown. None set means there is no more-games
// module; the start-up then answers the play button as a dummy back end would, a queue
// drain later.
#include <string>

namespace Game
{
class GameController;

class MoreGamesLink
{
public:
    virtual ~MoreGamesLink() = default;
    virtual void AddDelegate(GameController& gameController) = 0;
    virtual void Init() = 0;
    virtual void DisplayMoreGames(const std::string& moduleIdentifier) = 0;
    static MoreGamesLink* current;
};
} // namespace Game
