#pragma once
// The more-games service: shows the maker's page of its other games and tells its delegates
// when the player has left it (or there was none to show), so the game moves on.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/AbstractManager.h"
#include "Services/Managed/MoreGamesManager/MoreGamesConnector.h"

namespace kvutil
{
class MoreGamesManagerDelegate
{
public:
    virtual ~MoreGamesManagerDelegate() {}
    virtual void OnPlayButtonClicked(const std::string& moduleIdentifier) = 0;
};

class MoreGamesManager
    : public kvinternal::AbstractManager<MoreGamesManager, kvinternal::MoreGamesConnector, MoreGamesManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(MoreGamesManager)
public:
    typedef MoreGamesManagerDelegate Delegate;
    enum CallbackMethods
    {
        CALLBACK_ON_PLAY_BUTTON_CLICKED = 0,
    };
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "MoreGamesManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::MoreGamesConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    // Nothing before Init or for an unknown module (then no answer follows either).
    void DisplayMoreGames(const std::string& moduleIdentifier);
};
} // namespace kvutil
