#include "Services/Managed/Game/MenuWidgetsServices.h"
#include <map>
#include <memory>
#include <utility>
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "ScriptAPI/Object.h"

namespace Game
{
namespace
{
class SocialGaming final : public SocialGamingLink
{
public:
    bool LoggedIn() const override { return SocialGamingController::loggedIntoSocialGaming; }
    void LogIn() override { SocialGamingController::LogIntoSocialGaming(); }
    SocialGamingEvent& OnLoggedIn() override { return SocialGamingController::OnLoggedIntoSocialGaming; }
    SocialGamingEvent& OnLoggedOut() override { return SocialGamingController::OnLoggedOutOfSocialGaming; }
    SocialGamingEvent& OnLoginFailed() override { return SocialGamingController::OnFailedToLogIntoSocialGaming; }
};

class LanguageSwitch final : public LanguageSwitchLink
{
public:
    void DeviceLocale(std::string& language, std::string& country) const override
    {
        std::shared_ptr<kvutil::Locale> device = kvutil::Locale::Default();
        language = device ? device->LanguageCode : std::string();
        country = device ? device->CountryCode : std::string();
    }
    void ApplyLocale(const std::string& tablePath, const std::string& language, const std::string& country) override
    {
        // One locale object per code pair for the whole run: the language table tells a
        // locale it already loaded by identity.
        std::shared_ptr<kvutil::Locale>& locale = m_Locales[std::make_pair(language, country)];
        if (locale == nullptr)
            locale = std::make_shared<kvutil::Locale>(language, country);
        kvutil::Language::Load(tablePath, locale);
        TBLocalization::currentLocale = locale;
        OrvexEngine::Object::Destroy(TBLocalization::get_Instance());
    }

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<kvutil::Locale>> m_Locales;
};
} // namespace

SocialGamingLink& MenuSocialGaming()
{
    static SocialGaming socialGaming;
    return socialGaming;
}

LanguageSwitchLink& MenuLanguageSwitch()
{
    static LanguageSwitch languageSwitch;
    return languageSwitch;
}
} // namespace Game
