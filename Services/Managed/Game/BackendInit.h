#pragma once
// The game's start of the service managers it needs from the first frame: analytics when
// the player agreed, the more-games page, and the rate-me and info dialogs with the game
// controller as their listener. Runs once, from the first game controller's Awake, after the
// language tables are loaded.
#include <string>

namespace Game
{
class GameController;

class BackendInit
{
public:
    static constexpr const char* kRateMeModule = "MyRateMe";
    static constexpr const char* kInfoDialogModule = "MyInfoDialog";
    static constexpr const char* kMoreGamesModule = "MyMoreGames";
    // The build setting holding the store's application identifier.
    static constexpr const char* kStoreIdentifierSetting = "store.application.identifier";

    static void Init(GameController& gameController);
    // The six font licences of the language tables, each followed by "\n \n".
    static std::string FontLicenseText();
};
} // namespace Game
