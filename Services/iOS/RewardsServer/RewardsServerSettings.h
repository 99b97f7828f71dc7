#pragma once
// The rewards server's address, as the back ends that poll it carry it in their settings:
// "supersonic.rewards.server" (https unless "supersonic.rewards.allow.http" is true).
#include "Services/iOS/Core/BackendData.h"

// Gives the poller the server of these settings; without "supersonic.rewards.server" the
// poller keeps the server it has.
void ConfigureRewardsServer(const BackendData* data);
