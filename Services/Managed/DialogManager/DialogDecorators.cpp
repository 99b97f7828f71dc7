#include "Services/Managed/DialogManager/DialogDecorators.h"
#include <cmath>
#include <cstdlib>
#include "ScriptAPI/PlayerPrefs.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/Utility.h"

namespace kvinternal
{
namespace
{
struct InfoDefaults
{
    std::string defaultTitle;
    std::string defaultBackButton;
    std::string defaultPolicyButton;
    std::string defaultPolicyUrl;
};

struct RateMeDefaults
{
    std::string defaultTitle;
    std::string defaultMessage;
    std::string defaultRateNowButton;
    std::string defaultRateLaterButton;
};

InfoDefaults& Info()
{
    static InfoDefaults defaults;
    return defaults;
}

RateMeDefaults& RateMe()
{
    static RateMeDefaults defaults;
    return defaults;
}

kvutil::DialogManager& Manager()
{
    return *kvutil::DialogManager::Instance();
}

std::string PreferenceString(const std::string& key, const std::string& defaultValue)
{
    return std::string(OrvexEngine::PlayerPrefs::GetString(ScriptString(key), ScriptString(defaultValue)).View());
}
} // namespace

DecoratedDialog::DecoratedDialog(std::shared_ptr<DialogConnector> wrapped)
    : DialogConnector(wrapped->ModuleIdentifier, wrapped->ModuleType, wrapped->ModuleClass)
    , connector(std::move(wrapped))
{
}

void DecoratedDialog::SetWhenAbsent(const std::string& key, const std::string& value)
{
    if (!Manager().HasBackendData(ModuleIdentifier, key))
        Manager().SetBackendData(ModuleIdentifier, key, value);
}

bool InfoDialog::Create()
{
    InfoDefaults& defaults = Info();
    if (defaults.defaultTitle.empty())
    {
        defaults.defaultTitle = kvutil::Language::Get("T_INFO_HEADER");
        defaults.defaultPolicyButton = kvutil::Language::Get("T_INFO_PRIVACY_POLICY");
        defaults.defaultBackButton = kvutil::Language::Get("T_INFO_OK");
        defaults.defaultPolicyUrl = GetBuildSetting("privacy.policy.url").value_or(std::string());
    }
    SetWhenAbsent(BACKEND_KEY_TITLE, defaults.defaultTitle);
    SetWhenAbsent(BACKEND_KEY_POLICY_BUTTON, defaults.defaultPolicyButton);
    SetWhenAbsent(BACKEND_KEY_POLICY_URL, defaults.defaultPolicyUrl);
    if (!Manager().HasBackendData(ModuleIdentifier, BACKEND_KEY_MESSAGE))
    {
        const SettingsMap data = Manager().GetBackendData(ModuleIdentifier);
        const std::string* custom = data.Find(BACKEND_KEY_CUSOM_TEXT);
        Manager().SetBackendData(ModuleIdentifier, BACKEND_KEY_MESSAGE,
                                 kvutil::Framework::GetDefaultInfoText(custom != nullptr ? std::optional<std::string>(*custom)
                                                                                         : std::nullopt));
    }
    SetWhenAbsent(BACKEND_KEY_BACK_BUTTON, defaults.defaultBackButton);
    SetWhenAbsent(BACKEND_KEY_USE_WEBVIEW, "false");
    return connector->Create();
}

void InfoDialog::ResetDefaults()
{
    Info() = InfoDefaults();
}

bool RateMeDialog::Create()
{
    RateMeDefaults& defaults = RateMe();
    if (defaults.defaultTitle.empty())
    {
        defaults.defaultTitle = kvutil::Language::Get("T_RATING_HEADER");
        defaults.defaultMessage = kvutil::Language::Get("T_RATING_TEXT");
        defaults.defaultRateNowButton = kvutil::Language::Get("T_RATING_YES");
        defaults.defaultRateLaterButton = kvutil::Language::Get("T_RATING_LATER");
    }
    SetWhenAbsent(BACKEND_KEY_TITLE, defaults.defaultTitle);
    SetWhenAbsent(BACKEND_KEY_MESSAGE, defaults.defaultMessage);
    SetWhenAbsent(BACKEND_KEY_RATE_NOW_BUTTON, defaults.defaultRateNowButton);
    SetWhenAbsent(BACKEND_KEY_RATE_LATER_BUTTON, defaults.defaultRateLaterButton);
    CarryOverPreferences();
    return connector->Create();
}

void RateMeDialog::CarryOverPreferences()
{
    if (Manager().HasBackendData(ModuleIdentifier, BACKEND_KEY_PROPERTY_HAS_RATED))
        return;
    const std::string prefix = ModuleIdentifier + ".kvinternal.ratemedialog.";
    const std::string hasRatedKey = prefix + "hasRated";
    const std::string nextKey = prefix + "nextNotificationTime";
    const std::string indexKey = prefix + "timeoutIndex";
    if (!OrvexEngine::PlayerPrefs::HasKey(ScriptString(hasRatedKey)))
        return;
    bool rated = false;
    kvutil::Utility::TryParseBoolean(PreferenceString(hasRatedKey, "False"), rated);
    // A decimal text, cut toward zero; text that is no number counts as 0.
    const std::string nextText = PreferenceString(nextKey, "0");
    char* end = nullptr;
    double nextValue = std::strtod(nextText.c_str(), &end);
    if (end == nextText.c_str() || !std::isfinite(nextValue))
        nextValue = 0.0;
    const long long next = static_cast<long long>(std::trunc(nextValue));
    const int32_t index = OrvexEngine::PlayerPrefs::GetInt(ScriptString(indexKey), -1);
    if (next != 0 || rated || index >= 0)
    {
        Manager().SetBackendData(ModuleIdentifier, BACKEND_KEY_PROPERTY_HAS_RATED, rated ? "true" : "false");
        Manager().SetBackendData(ModuleIdentifier, BACKEND_KEY_PROPERTY_NEXT_NOTIFICATION_TIME, std::to_string(next));
        Manager().SetBackendData(ModuleIdentifier, BACKEND_KEY_PROPERTY_TIMEOUT_INDEX, std::to_string(index));
    }
    OrvexEngine::PlayerPrefs::DeleteKey(ScriptString(hasRatedKey));
    OrvexEngine::PlayerPrefs::DeleteKey(ScriptString(nextKey));
    OrvexEngine::PlayerPrefs::DeleteKey(ScriptString(indexKey));
}

void RateMeDialog::ResetDefaults()
{
    RateMe() = RateMeDefaults();
}
} // namespace kvinternal
