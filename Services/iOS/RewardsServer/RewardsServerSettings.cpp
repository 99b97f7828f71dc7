#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include <optional>
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"

void ConfigureRewardsServer(const BackendData* data)
{
    const std::optional<std::string> server = FrameworkWrapper::GetStringProperty("supersonic.rewards.server", data);
    if (!server)
        return;
    SupersonicManager::sharedInstance().SetServer(
        *server, FrameworkWrapper::GetBooleanProperty("supersonic.rewards.allow.http", data, false));
}
