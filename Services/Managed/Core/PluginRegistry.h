#pragma once
// The plug-in registry and the framework's start-up. Plug-ins (managers, back ends, outside
// library descriptors) register from the plug-in list, in its order; back ends register the
// module types their manager creates. Main thread only, except the decode buffer, which the
// native entry uses on the firing thread.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>
#include "Services/Managed/Core/ModuleDescriptor.h"
#include "Services/Managed/Core/OrderedMap.h"
#include "Services/Managed/Core/PluginDescriptor.h"

namespace kvutil
{
typedef kvinternal::OrderedMap<std::string, std::shared_ptr<kvinternal::ModuleDescriptor>> ModuleTemplates;

class PluginRegistry
{
public:
    // Device services, the one-shot receiver, the "kvutil::CoreFramework" object, the
    // plug-ins, the message buffers and the native callback; nothing once it succeeded. A
    // failed start-up undoes its registrations, so a retry starts clean.
    static void Startup();
    static bool IsInitialized();

    static void RegisterPlugin(const PluginDescriptor& pluginDescriptor);
    // A second module type of the same name for the manager raises ArgumentException.
    static void RegisterModuleType(const std::shared_ptr<kvinternal::ModuleDescriptor>& moduleDescriptor,
                                   std::type_index managerType);
    // Null when nothing was registered for that manager type.
    static ModuleTemplates* GetModuleTemplates(std::type_index managerType);
    static const std::vector<PluginDescriptor>& GetRegisteredPlugins();
    // One engine log entry: "<name> Version: <version>\n" per plug-in.
    static void DumpRegistry();

    static int32_t GetMessageBufferSize();
    // The decode buffer, grown (doubling, with the warning line) to hold at least size bytes.
    static std::vector<uint8_t>& EnsureMessageBuffer(int32_t size);

    // The native-callable entry of the message callback.
    static void NativeMessageReceivedCallback(int32_t callbackObject, int32_t callbackMethod,
                                              const char* cModuleIdentifier, int32_t cModuleIdentifierSize,
                                              const char* cMessageArguments, int32_t cArgumentSize,
                                              int32_t cArgumentCount, const uint8_t* cBinaryData,
                                              int32_t cBinaryDataSize);

    // Back to an empty, unstarted registry (tests). The persistent object is left to the
    // scene's owner.
    static void Reset();
};
} // namespace kvutil
