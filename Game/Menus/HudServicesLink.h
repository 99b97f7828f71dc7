#pragma once
// What the HUD uses of the game's services, as the HUD tests fake them: the current
// language's code, a text key's localized string (which also gives the text box the
// language's font unless told to keep the scene's), and whether the player is logged into
// the platform game service. None set: keys show as they are, nobody is logged in.
#include <string>
#include "Platform/ScriptingRuntime/Ref.h"

class CCText;

namespace Game
{
class HudServicesLink
{
public:
    virtual ~HudServicesLink() = default;
    virtual std::string LanguageCode() const = 0;
    virtual std::string Get(const std::string& key, const Ref<CCText>& textBox, bool useDefault) = 0;
    virtual bool LoggedIntoSocialGaming() const = 0;
    static HudServicesLink* current;
};
} // namespace Game
