#include "Services/iOS/Core/NativeModuleManager.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/Core/NativeBackend.h"
#include "Services/iOS/Core/NativeMessageChannel.h"

NativeModuleManager::NativeModuleManager(const char* name)
    : m_Name(name)
{
}

void NativeModuleManager::Configure(int32_t receiver)
{
    m_Receiver = receiver;
    m_Modules.emplace();
}

bool NativeModuleManager::CreateModule(const std::string& moduleIdentifier, const std::string& className,
                                       const BackendData* data)
{
    const BackendFactory* factory = FindBackendFactory(className);
    std::shared_ptr<NativeBackend> backend = factory != nullptr ? (*factory)(moduleIdentifier, data) : nullptr;
    if (backend == nullptr)
    {
        SystemLog("Failed to create backend %s", className.c_str());
        return false;
    }
    if (!m_Modules)
    {
        // Without a table the back end would be lost at once: refused, so the managed side
        // serves the module with its dummy.
        SystemLog("%s: createModule before configure, backend %s not kept", m_Name, className.c_str());
        return false;
    }
    (*m_Modules)[moduleIdentifier] = std::move(backend);
    return true;
}

std::shared_ptr<NativeBackend> NativeModuleManager::Find(const std::string& moduleIdentifier) const
{
    if (!m_Modules)
        return nullptr;
    auto found = m_Modules->find(moduleIdentifier);
    return found != m_Modules->end() ? found->second : nullptr;
}

void NativeModuleManager::InitModule(const std::string& moduleIdentifier)
{
    std::shared_ptr<NativeBackend> backend = Find(moduleIdentifier);
    PostToHostMainQueue([backend] {
        if (backend != nullptr)
            backend->Setup();
    });
}

void NativeModuleManager::DisposeModule(const std::string& moduleIdentifier)
{
    std::shared_ptr<NativeBackend> backend = Find(moduleIdentifier);
    if (backend == nullptr)
        return;
    m_Modules->erase(moduleIdentifier);
    PostToHostMainQueue([backend] { backend->Dispose(); });
}

void NativeModuleManager::Schedule(const std::string& moduleIdentifier, std::function<void(NativeBackend*)> call)
{
    std::shared_ptr<NativeBackend> backend = Find(moduleIdentifier);
    PostToHostMainQueue([backend, call = std::move(call)] { call(backend.get()); });
}

bool NativeModuleManager::ScheduleIfPresent(const std::string& moduleIdentifier,
                                            std::function<void(NativeBackend*)> call)
{
    if (Find(moduleIdentifier) == nullptr)
        return false;
    Schedule(moduleIdentifier, std::move(call));
    return true;
}

std::vector<std::string> NativeModuleManager::GetModuleIdentifiers() const
{
    std::vector<std::string> identifiers;
    if (m_Modules)
        for (const auto& module : *m_Modules)
            identifiers.push_back(module.first);
    return identifiers;
}

void NativeModuleManager::Fire(int32_t callbackMethod, const std::string& moduleIdentifier,
                               const std::vector<std::string>& arguments) const
{
    NativeMessageHandler::FireNativeCallback(m_Receiver, callbackMethod, moduleIdentifier, arguments);
}

void NativeModuleManager::Reset()
{
    m_Receiver = 0;
    m_Modules.reset();
}
