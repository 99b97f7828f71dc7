#include "Services/Managed/Game/LocaleSetting.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace Game
{
ScriptString LocaleSetting::get_Identifier() const
{
    return ScriptString(std::string(LanguageCode.View()) + "_" + std::string(countryCode.View()));
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::LocaleSetting, "Game.dll", "Game", "LocaleSetting", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(LanguageCode);
    ORVEX_FIELD(countryCode);
    ORVEX_FIELD(width);
    ORVEX_FIELD(scale);
    ORVEX_FIELD(positionOffset);
}
