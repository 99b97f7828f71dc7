#pragma once
// The settings the back ends that poll the rewards server share: the application's key and
// name, the debug switches, and the server's address, "supersonic.rewards.server" (https
// unless "supersonic.rewards.allow.http" is true).
#include <string>
#include "Services/iOS/Core/BackendData.h"

inline constexpr char kSupersonicApplicationKey[] = "supersonic.application.identifier";
inline constexpr char kSupersonicNameKey[] = "supersonic.application.name";

struct SupersonicAccountSettings
{
    std::string applicationIdentifier;
    std::string applicationName;
    std::string userIdentifier;
    bool hasApplicationIdentifier = false;
    bool hasApplicationName = false;
    bool debugLogs = false;
    bool testMode = false;
    bool useLocalCallbacks = false;

    // A name is needed only when the server, not the device, reports the rewards.
    bool HasName() const { return hasApplicationName || useLocalCallbacks; }
    bool Complete() const { return hasApplicationIdentifier && HasName() && !userIdentifier.empty(); }
};

// What a module logs when its settings cannot set it up; header takes the module identifier.
struct SupersonicSetupMessages
{
    const char* header;
    const char* missingIdentifier;
    const char* missingName;
    const char* missingUser;
};

// Reads the shared settings; the user identifier is the installation's.
SupersonicAccountSettings ReadSupersonicAccountSettings(const BackendData* data);

// True when the settings are complete; then the poller gets their server (unless the device
// reports the rewards itself). Otherwise logs what is missing.
bool AcceptSupersonicAccount(const SupersonicAccountSettings& settings, const BackendData* data,
    const std::string& moduleIdentifier, const SupersonicSetupMessages& messages);

// Gives the poller the server of these settings; without "supersonic.rewards.server" the
// poller keeps the server it has.
void ConfigureRewardsServer(const BackendData* data);
