#pragma once
// The platform game service's log-in as the menu widgets' tests drive it: a flag, a count of
// log-in requests, and the three events, fired by the test.
#include "Game/Menus/MenuWidgetsNeighbours.h"

namespace menutest
{
class SocialGamingDouble : public Game::SocialGamingLink
{
public:
    SocialGamingDouble() : m_Previous(current) { current = this; }
    ~SocialGamingDouble() override { current = m_Previous; }
    bool LoggedIn() const override { return loggedIn; }
    void LogIn() override { ++logInRequests; }
    Game::SocialGamingEvent& OnLoggedIn() override { return loggedInEvent; }
    Game::SocialGamingEvent& OnLoggedOut() override { return loggedOutEvent; }
    Game::SocialGamingEvent& OnLoginFailed() override { return failedEvent; }
    // Raises an event as the controller does: only with subscribers.
    static void Raise(Game::SocialGamingEvent& event)
    {
        if (!event.IsEmpty())
            event();
    }

    bool loggedIn = false;
    int logInRequests = 0;
    Game::SocialGamingEvent loggedInEvent;
    Game::SocialGamingEvent loggedOutEvent;
    Game::SocialGamingEvent failedEvent;

private:
    Game::SocialGamingLink* m_Previous;
};
} // namespace menutest
