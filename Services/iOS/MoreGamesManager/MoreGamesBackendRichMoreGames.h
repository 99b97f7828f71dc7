#pragma once
// The more-games back end: a web page of the maker's other games kept in the documents
// folder, shown full-screen with a continue button while a background thread checks the
// more-games server ("moregames.server": https, or http when "moregames.allow.http" is
// true) for a newer package. Without a page on disk the player continues at once.
#include <memory>
#include <string>
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackend.h"

class MGViewController;

class MoreGamesBackendRichMoreGames : public MoreGamesBackend
{
public:
    static std::shared_ptr<NativeBackend> Create(const std::string& moduleIdentifier, const BackendData* data);
    MoreGamesBackendRichMoreGames(std::string moduleIdentifier, std::string server);

    void Setup() override {}
    void Dispose() override;
    void DisplayMoreGames() override;

    // The answer to the managed side, and the page taken off the screen.
    static void OnPlayButtonClicked(const std::string& moduleIdentifier);
    // The page controller on screen, or null.
    static MGViewController* GetPageControllerOnScreen();
    // The server address the back end downloads from: the setting when it is https, or http
    // and allowed; empty otherwise.
    static std::string CheckedServer(const BackendData* data);

    // Forgets the page on screen (tests).
    static void Reset();

private:
    std::string moduleIdentifier_;
    std::string mServer;
};
