#pragma once
// Where the usage-data service is and where its data lives on this host.
#include <string>

struct CloudServiceHandlerSetup;

// The environment variable that holds the service's events address. Unset or empty: no
// handler is started and nothing is sent.
extern const char* const kUsageDataServiceURLVariable;

std::string GetUsageDataServiceURL();
// The stored event blocks: <library folder>/UsageData (kept across runs).
std::string GetUsageDataFolder();
// Downloaded resources: <caches folder>/UsageData.
std::string GetUsageDataDownloadFolder();
// A handler setup from these settings.
CloudServiceHandlerSetup MakeUsageDataHandlerSetup(int serviceKey);
