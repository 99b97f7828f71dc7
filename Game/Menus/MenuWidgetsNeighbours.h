#pragma once
// What the main menu's widgets use of the online services, as their tests fake them: the
// platform game service's log-in with its three events, and the language switch's tables and text
// system. None set: nobody is logged in, a log-in is never answered, and a language change
// only moves the switch's own index.
#include <string>
#include "Platform/ScriptingRuntime/ScriptDelegate.h"

namespace Game
{
typedef ScriptDelegate<void()> SocialGamingEvent;

class SocialGamingLink
{
public:
    virtual ~SocialGamingLink() = default;
    // The social-gaming controller's class-wide log-in flag.
    virtual bool LoggedIn() const = 0;
    // Asks the platform game service for a log-in; one of the events below answers.
    virtual void LogIn() = 0;
    virtual SocialGamingEvent& OnLoggedIn() = 0;
    virtual SocialGamingEvent& OnLoggedOut() = 0;
    virtual SocialGamingEvent& OnLoginFailed() = 0;
    static SocialGamingLink* current;
};

class LanguageSwitchLink
{
public:
    virtual ~LanguageSwitchLink() = default;
    // The device's language and country codes.
    virtual void DeviceLocale(std::string& language, std::string& country) const = 0;
    // Loads the language table at the path for the locale, makes the locale the text
    // system's current one and destroys the text system's instance, so that it is made anew
    // with the language's fonts.
    virtual void ApplyLocale(const std::string& tablePath, const std::string& language, const std::string& country) = 0;
    static LanguageSwitchLink* current;
};
} // namespace Game
