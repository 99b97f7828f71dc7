#include "Services/iOS/MoreGamesManager/MoreGamesManager.h"
#include <memory>
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackend.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeMoreGamesManager()
{
    static NativeModuleManager manager("MoreGamesManager");
    return manager;
}

void FireOnPlayButtonClicked(const std::string& moduleIdentifier)
{
    GetNativeMoreGamesManager().Fire(0, moduleIdentifier);
}

extern "C" {
void MoreGamesManager_configure(int32_t callbackObject)
{
    GetNativeMoreGamesManager().Configure(callbackObject);
}

bool MoreGamesManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeMoreGamesManager().CreateModule(GenerateStringFromCString(moduleId),
                                                    GenerateStringFromCString(moduleType), data.get());
}

void MoreGamesManager_initModule(const char* moduleId)
{
    GetNativeMoreGamesManager().InitModule(GenerateStringFromCString(moduleId));
}

void MoreGamesManager_disposeModule(const char* moduleId)
{
    GetNativeMoreGamesManager().DisposeModule(GenerateStringFromCString(moduleId));
}

void MoreGamesManager_displayMoreGames(const char* moduleId)
{
    GetNativeMoreGamesManager().ScheduleIfPresent(GenerateStringFromCString(moduleId), [](NativeBackend* backend) {
        if (auto* moreGames = dynamic_cast<MoreGamesBackend*>(backend))
            moreGames->DisplayMoreGames();
    });
}
}
