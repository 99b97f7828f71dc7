#include "Services/Managed/Game/HudServices.h"
#include "Game/Menus/HudServicesLink.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/TBLocalization.h"

namespace Game
{
namespace
{
class Hud : public HudServicesLink
{
public:
    std::string LanguageCode() const override
    {
        // The instance settles the run's language when it is made.
        TBLocalization::get_Instance();
        return TBLocalization::currentLocale != nullptr ? TBLocalization::currentLocale->LanguageCode : std::string();
    }
    std::string Get(const std::string& key, const Ref<CCText>& textBox, bool useDefault) override
    {
        return TBLocalization::get_Instance()->Get(key, textBox, useDefault);
    }
    bool LoggedIntoSocialGaming() const override { return SocialGamingController::loggedIntoSocialGaming; }
};
} // namespace

HudServicesLink& HudServices()
{
    static Hud hud;
    return hud;
}
} // namespace Game
