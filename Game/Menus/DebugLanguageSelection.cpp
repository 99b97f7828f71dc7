#include "Game/Menus/DebugLanguageSelection.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "ScriptAPI/Application.h"

namespace Game
{
namespace
{
std::shared_ptr<const LocaleCodes> Locale(const char* language, const char* country = "")
{
    return std::make_shared<const LocaleCodes>(LocaleCodes{language, country});
}
} // namespace

bool DebugLanguageSelection::overrideLocale = false;
int32_t DebugLanguageSelection::currentLocaleIndex = 0;
std::shared_ptr<const LocaleCodes> DebugLanguageSelection::systemLanguage;
const std::vector<std::shared_ptr<const LocaleCodes>> DebugLanguageSelection::locales = {
    Locale("en"), Locale("th"), Locale("de"), Locale("es"), Locale("fr"), Locale("it"), Locale("ja"),
    Locale("nl"), Locale("pt"), Locale("ru"), Locale("tr"), Locale("ko"), Locale("zh"), Locale("zh", "TW")};

void DebugLanguageSelection::Start()
{
    LocaleCodes device;
    if (LanguageSwitchLink::current != nullptr)
        LanguageSwitchLink::current->DeviceLocale(device.LanguageCode, device.CountryCode);
    systemLanguage = std::make_shared<const LocaleCodes>(device);
}

const LocaleCodes& DebugLanguageSelection::get_currentLanguage()
{
    return *locales[size_t(currentLocaleIndex)];
}

void DebugLanguageSelection::ChangeToNextLanguage()
{
    currentLocaleIndex = currentLocaleIndex + 1 >= int32_t(locales.size()) ? 0 : currentLocaleIndex + 1;
    const std::shared_ptr<const LocaleCodes>& chosen = locales[size_t(currentLocaleIndex)];
    // The device's locale is never one of the list's objects.
    overrideLocale = systemLanguage != chosen;
    if (LanguageSwitchLink::current != nullptr)
        LanguageSwitchLink::current->ApplyLocale(kLanguageTablePath, chosen->LanguageCode, chosen->CountryCode);
    OrvexEngine::Application::LoadLevel(OrvexEngine::Application::get_loadedLevel());
    DebugQRT::Log(ScriptString("// Language " + chosen->LanguageCode + " //"));
}

void DebugLanguageSelection::ResetStatics()
{
    overrideLocale = false;
    currentLocaleIndex = 0;
    systemLanguage.reset();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::DebugLanguageSelection;
ORVEX_SCRIPT_CLASS(DebugLanguageSelection, kGameImageName, "", "DebugLanguageSelection", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(ChangeToNextLanguage);
    ORVEX_STATIC_FIELD(overrideLocale);
    ORVEX_STATIC_FIELD(currentLocaleIndex);
}
