#include "Services/iOS/ExpansionFileManager/ExpansionFileManager.h"
#include <memory>
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeExpansionFileManager()
{
    static NativeModuleManager manager("ExpansionFileManager");
    return manager;
}

void FireOnExpansionFileAvailable(const std::string& moduleIdentifier, const std::string& argument)
{
    GetNativeExpansionFileManager().Fire(0, moduleIdentifier, {argument});
}

extern "C" {
bool ExpansionFileManager_configure(int32_t callbackObject)
{
    GetNativeExpansionFileManager().Configure(callbackObject);
    return true;
}

bool ExpansionFileManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeExpansionFileManager().CreateModule(GenerateStringFromCString(moduleId),
                                                        GenerateStringFromCString(moduleType), data.get());
}

void ExpansionFileManager_initModule(const char* moduleId)
{
    GetNativeExpansionFileManager().InitModule(GenerateStringFromCString(moduleId));
}

void ExpansionFileManager_disposeModule(const char* moduleId)
{
    GetNativeExpansionFileManager().DisposeModule(GenerateStringFromCString(moduleId));
}

void ExpansionFileManager_checkForExpansionFiles(const char* moduleId)
{
    GetNativeExpansionFileManager().Schedule(GenerateStringFromCString(moduleId), [](NativeBackend* backend) {
        if (auto* expansion = dynamic_cast<ExpansionFileBackend*>(backend))
            expansion->CheckForExpansionFiles();
    });
}
}
