#include "Services/Managed/Core/PluginRegistry.h"
#include <map>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Core/CoreFrameworkObject.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Core/LambdaReceiver.h"
#include "Services/Managed/Core/NativeEntryPoints.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginList.h"

namespace kvutil
{
namespace
{
const int32_t kInitialMessageBufferSize = 32768;

struct Registry
{
    bool initialised = false;
    std::vector<PluginDescriptor> registeredPlugins;
    std::map<std::type_index, ModuleTemplates> sModuleTemplates;
    int32_t sMessageBufferSize = 0;
    std::vector<uint8_t> sMessageBuffer;
    bool lambdaReceiverStarted = false;
    Ref<OrvexEngine::GameObject> coreFramework;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

void LogText(const std::string& text)
{
    OrvexEngine::Debug::Log(ScriptValue(ScriptString(text)));
}

extern "C" void NativeMessageReceivedCallback_NativeEntry(int32_t callbackObject, int32_t callbackMethod,
                                                          const char* cModuleIdentifier, int32_t cModuleIdentifierSize,
                                                          const char* cMessageArguments, int32_t cArgumentSize,
                                                          int32_t cArgumentCount, const uint8_t* cBinaryData,
                                                          int32_t cBinaryDataSize)
{
    // Any thread may run this code: the scripting layer needs no attachment, and nothing
    // raised may cross back into the native caller.
    try
    {
        PluginRegistry::NativeMessageReceivedCallback(callbackObject, callbackMethod, cModuleIdentifier,
                                                      cModuleIdentifierSize, cMessageArguments, cArgumentSize,
                                                      cArgumentCount, cBinaryData, cBinaryDataSize);
    }
    catch (...)
    {
    }
}
} // namespace

void PluginRegistry::Startup()
{
    Registry& registry = TheRegistry();
    if (registry.initialised)
        return;
    Framework::Startup();
    if (!registry.lambdaReceiverStarted)
    {
        kvinternal::LambdaReceiver::Instance().Init();
        registry.lambdaReceiverStarted = true;
    }
    if (!registry.coreFramework)
    {
        Ref<OrvexEngine::GameObject> gameObject =
            NewScriptObject<OrvexEngine::GameObject>(ScriptString("kvutil::CoreFramework"));
        gameObject->AddComponent<CoreFrameworkObject>();
        OrvexEngine::Object::DontDestroyOnLoad(gameObject);
        registry.coreFramework = gameObject;
    }
    // Registrations are undone when one fails, so a retry registers each plug-in once.
    const std::vector<PluginDescriptor> pluginsBefore = registry.registeredPlugins;
    const std::map<std::type_index, ModuleTemplates> templatesBefore = registry.sModuleTemplates;
    try
    {
        size_t count = 0;
        const kvinternal::PluginClass* plugins = kvinternal::GetPluginList(count);
        for (size_t i = 0; i < count; ++i)
        {
            if (plugins[i].RegisterPlugin == nullptr)
                throw NullReferenceException("Object reference not set to an instance of an object");
            plugins[i].RegisterPlugin();
        }
    }
    catch (...)
    {
        registry.registeredPlugins = pluginsBefore;
        registry.sModuleTemplates = templatesBefore;
        throw;
    }
    registry.sMessageBufferSize = kInitialMessageBufferSize;
    registry.sMessageBuffer.assign(static_cast<size_t>(kInitialMessageBufferSize), 0);
    nativeMessageHandler_RegisterCallbackObject(&NativeMessageReceivedCallback_NativeEntry,
                                                registry.sMessageBufferSize);
    registry.initialised = true;
}

bool PluginRegistry::IsInitialized()
{
    return TheRegistry().initialised;
}

void PluginRegistry::RegisterPlugin(const PluginDescriptor& pluginDescriptor)
{
    TheRegistry().registeredPlugins.push_back(pluginDescriptor);
}

void PluginRegistry::RegisterModuleType(const std::shared_ptr<kvinternal::ModuleDescriptor>& moduleDescriptor,
                                        std::type_index managerType)
{
    if (moduleDescriptor == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    ModuleTemplates& templates = TheRegistry().sModuleTemplates[managerType];
    if (templates.Contains(moduleDescriptor->ModuleName))
        throw ArgumentException(ScriptString("The module type " + moduleDescriptor->ModuleName +
                                             " has already been registered for this manager class"));
    templates.Append(moduleDescriptor->ModuleName, moduleDescriptor);
}

ModuleTemplates* PluginRegistry::GetModuleTemplates(std::type_index managerType)
{
    auto found = TheRegistry().sModuleTemplates.find(managerType);
    return found != TheRegistry().sModuleTemplates.end() ? &found->second : nullptr;
}

const std::vector<PluginDescriptor>& PluginRegistry::GetRegisteredPlugins()
{
    return TheRegistry().registeredPlugins;
}

void PluginRegistry::DumpRegistry()
{
    std::string text;
    for (const PluginDescriptor& plugin : TheRegistry().registeredPlugins)
        text += plugin.Name + " Version: " + plugin.Version + "\n";
    LogText(text);
}

int32_t PluginRegistry::GetMessageBufferSize()
{
    return TheRegistry().sMessageBufferSize;
}

std::vector<uint8_t>& PluginRegistry::EnsureMessageBuffer(int32_t size)
{
    Registry& registry = TheRegistry();
    if (registry.sMessageBufferSize < size)
    {
        int64_t grown = registry.sMessageBufferSize > 0 ? registry.sMessageBufferSize : 1;
        while (grown < size)
            grown *= 2;
        // The largest a signed size holds: the native side never sends more.
        registry.sMessageBufferSize = static_cast<int32_t>(grown > INT32_MAX ? INT32_MAX : grown);
        LogText("WARNING: Need to realloc native message buffer!");
        registry.sMessageBuffer.assign(static_cast<size_t>(registry.sMessageBufferSize), 0);
    }
    if (registry.sMessageBuffer.size() < static_cast<size_t>(size))
        registry.sMessageBuffer.resize(static_cast<size_t>(size));
    return registry.sMessageBuffer;
}

void PluginRegistry::NativeMessageReceivedCallback(int32_t callbackObject, int32_t callbackMethod,
                                                   const char* cModuleIdentifier, int32_t cModuleIdentifierSize,
                                                   const char* cMessageArguments, int32_t cArgumentSize,
                                                   int32_t cArgumentCount, const uint8_t* cBinaryData,
                                                   int32_t cBinaryDataSize)
{
    kvinternal::NativeMessageHandler::DecodeAndPost(callbackObject, callbackMethod, cModuleIdentifier,
                                                    cModuleIdentifierSize, cMessageArguments, cArgumentSize,
                                                    cArgumentCount, cBinaryData, cBinaryDataSize);
}

void PluginRegistry::Reset()
{
    Registry& registry = TheRegistry();
    registry.initialised = false;
    registry.registeredPlugins.clear();
    registry.sModuleTemplates.clear();
    registry.sMessageBufferSize = 0;
    registry.sMessageBuffer.clear();
    registry.lambdaReceiverStarted = false;
    registry.coreFramework = nullptr;
}
} // namespace kvutil
