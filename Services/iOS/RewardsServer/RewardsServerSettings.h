#pragma once
// The settings the back ends that poll the rewards server share: the application's key and
// name, the debug switches, and the server's address, "supersonic.rewards.server" (https
// unless "supersonic.rewards.allow.http" is true).
#include <optional>
#include <string>
#include "Services/iOS/Core/BackendData.h"

inline constexpr char kSupersonicApplicationKey[] = "supersonic.application.identifier";
inline constexpr char kSupersonicNameKey[] = "supersonic.application.name";

struct SupersonicAccountSettings
{
    std::optional<std::string> applicationIdentifier;
    std::optional<std::string> applicationName;
    std::string userIdentifier;
    bool debugLogs = false;
    bool testMode = false;
    bool useLocalCallbacks = false;

    // A name is needed only when the server, not the device, reports the rewards.
    bool HasName() const { return applicationName.has_value() || useLocalCallbacks; }
    bool Complete() const { return applicationIdentifier && HasName() && !userIdentifier.empty(); }
};

// Reads the shared settings; the user identifier is the installation's.
SupersonicAccountSettings ReadSupersonicAccountSettings(const BackendData* data);

// Gives the poller the server of these settings; without "supersonic.rewards.server" the
// poller keeps the server it has.
void ConfigureRewardsServer(const BackendData* data);
