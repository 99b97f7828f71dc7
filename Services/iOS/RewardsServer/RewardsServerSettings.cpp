#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include <optional>
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"

SupersonicAccountSettings ReadSupersonicAccountSettings(const BackendData* data)
{
    SupersonicAccountSettings settings;
    settings.debugLogs = FrameworkWrapper::GetBooleanProperty("supersonic.debug.logs", data, false);
    const std::optional<std::string> key = FrameworkWrapper::GetStringProperty(kSupersonicApplicationKey, data);
    settings.testMode = FrameworkWrapper::GetBooleanProperty("supersonic.debug.testmode", data, false);
    const std::optional<std::string> name = FrameworkWrapper::GetStringProperty(kSupersonicNameKey, data);
    settings.useLocalCallbacks = FrameworkWrapper::GetBooleanProperty("supersonic.use.local.callbacks", data, false);
    settings.userIdentifier = FrameworkWrapper::GetUniqueInstallationID();
    settings.hasApplicationIdentifier = key.has_value();
    settings.applicationIdentifier = key.value_or(std::string());
    settings.hasApplicationName = name.has_value();
    settings.applicationName = name.value_or(std::string());
    return settings;
}

bool AcceptSupersonicAccount(const SupersonicAccountSettings& settings, const BackendData* data,
    const std::string& moduleIdentifier, const SupersonicSetupMessages& messages)
{
    if (settings.Complete())
    {
        if (!settings.useLocalCallbacks)
            ConfigureRewardsServer(data);
        return true;
    }
    SystemLog(messages.header, moduleIdentifier.c_str());
    SystemLog("    ERROR initializing the plugin");
    if (!settings.hasApplicationIdentifier)
        SystemLog(messages.missingIdentifier, kSupersonicApplicationKey);
    if (!settings.HasName())
        SystemLog(messages.missingName, kSupersonicNameKey);
    if (settings.userIdentifier.empty())
        SystemLog("%s", messages.missingUser);
    return false;
}

void ConfigureRewardsServer(const BackendData* data)
{
    const std::optional<std::string> server = FrameworkWrapper::GetStringProperty("supersonic.rewards.server", data);
    if (!server)
        return;
    SupersonicManager::sharedInstance().SetServer(
        *server, FrameworkWrapper::GetBooleanProperty("supersonic.rewards.allow.http", data, false));
}
