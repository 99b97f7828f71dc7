#include "Runtime/Player/WebService/UsageDataServiceSettings.h"
#include <cstdlib>
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Player/WebService/CloudServiceHandlerBehaviour.h"

const char* const kUsageDataServiceURLVariable = "ORVEX_USAGE_DATA_URL";

namespace
{
const char* const kUsageDataFolderName = "UsageData";
}

std::string GetUsageDataServiceURL()
{
    const char* url = getenv(kUsageDataServiceURLVariable);
    return url != nullptr ? std::string(url) : std::string();
}

std::string GetUsageDataFolder()
{
    return PathAppendComponent(GetLibraryPath(), kUsageDataFolderName);
}

std::string GetUsageDataDownloadFolder()
{
    return PathAppendComponent(GetCachesPath(), kUsageDataFolderName);
}

CloudServiceHandlerSetup MakeUsageDataHandlerSetup(int serviceKey)
{
    CloudServiceHandlerSetup setup;
    setup.serviceKey = serviceKey;
    setup.eventsURL = GetUsageDataServiceURL();
    setup.dataFolder = GetUsageDataFolder();
    setup.downloadFolder = GetUsageDataDownloadFolder();
    return setup;
}
