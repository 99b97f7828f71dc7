#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include <optional>
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"

SupersonicAccountSettings ReadSupersonicAccountSettings(const BackendData* data)
{
    SupersonicAccountSettings settings;
    settings.debugLogs = FrameworkWrapper::GetBooleanProperty("supersonic.debug.logs", data, false);
    settings.applicationIdentifier = FrameworkWrapper::GetStringProperty(kSupersonicApplicationKey, data);
    settings.testMode = FrameworkWrapper::GetBooleanProperty("supersonic.debug.testmode", data, false);
    settings.applicationName = FrameworkWrapper::GetStringProperty(kSupersonicNameKey, data);
    settings.useLocalCallbacks = FrameworkWrapper::GetBooleanProperty("supersonic.use.local.callbacks", data, false);
    settings.userIdentifier = FrameworkWrapper::GetUniqueInstallationID();
    return settings;
}

void ConfigureRewardsServer(const BackendData* data)
{
    const std::optional<std::string> server = FrameworkWrapper::GetStringProperty("supersonic.rewards.server", data);
    if (!server)
        return;
    SupersonicManager::sharedInstance().SetServer(
        *server, FrameworkWrapper::GetBooleanProperty("supersonic.rewards.allow.http", data, false));
}
