#pragma once
// The base of every service manager: the single instance on its persistent game object, the
// configured modules and their settings, the connectors Init creates, the delegates per
// module and the registration as a native-message receiver. M names itself through
// M::kNamespace and M::kClassName and supplies CreateDummyConnector and
// OnNativeMessageReceived.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>
#include "ScriptAPI/Behaviour.h"
#include "Services/Managed/Core/AbstractBackendConnector.h"
#include "Services/Managed/Core/IManager.h"
#include "Services/Managed/Core/INativeMessageReceiver.h"
#include "Services/Managed/Core/ManagerConfigurations.h"
#include "Services/Managed/Core/ManagerErrors.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/OrderedMap.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/ServicePlatform.h"
#include "Services/Managed/Core/SettingsMap.h"

namespace kvinternal
{
// "namespace::class", and the name of the class's generated configuration operation; out of
// line, so every manager does not inline the concatenations.
std::string ManagerTypeName(const char* nameSpace, const char* className);
std::string ManagerConfigurationOperationName(const char* className);

template <class M, class C, class D>
class AbstractManager : public OrvexEngine::MonoBehaviour, public INativeMessageReceiver, public IManager
{
public:
    typedef std::shared_ptr<D> DelegatePtr;
    typedef std::vector<DelegatePtr> DelegateList;

    ~AbstractManager()
    {
        if (mReceiverIdentifier > 0)
            NativeMessageHandler::UnregisterMessageReceiver(mReceiverIdentifier);
    }

    // Made on first use (and again once the former was disposed or destroyed), with the
    // generated configuration applied.
    static M* Instance()
    {
        Ref<M>& instance = InstanceSlot();
        if (instance)
            return instance.Get();
        const std::string typeName = ManagerTypeName(M::kNamespace, M::kClassName);
        instance = CastObject<M>(CreatePersistentComponent(typeName, M::StaticClass()));
        if (ConfigurationOperation configure =
                FindConfigurationOperation(ManagerConfigurationOperationName(M::kClassName)))
            configure();
        return instance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(InstanceSlot()); }
    static void DestroyInstance()
    {
        Ref<M> instance = InstanceSlot();
        if (instance)
            static_cast<IManager&>(*instance).Dispose();
        InstanceSlot() = nullptr;
    }

    virtual void Init()
    {
        if (IsInitialized)
            return;
        // Before any connector: native connectors hand the id over when they are made.
        mReceiverIdentifier = NativeMessageHandler::RegisterMessageReceiver(this);
        std::vector<std::shared_ptr<C>> creation;
        kvutil::ModuleTemplates* templates = kvutil::PluginRegistry::GetModuleTemplates(std::type_index(typeid(M)));
        for (const auto& module : mConfiguredModules)
        {
            std::shared_ptr<C> connector;
            if (templates != nullptr)
                if (const std::shared_ptr<ModuleDescriptor>* descriptor = templates->Find(module.second))
                    if (*descriptor != nullptr && (*descriptor)->FactoryFunc)
                        connector = std::dynamic_pointer_cast<C>((*descriptor)->FactoryFunc(module.first, module.second));
            if (connector == nullptr)
                connector = static_cast<M*>(this)->CreateDummyConnector(module.first);
            if (connector->ModuleType == "metaconfig")
                creation.push_back(connector);
            else
                creation.insert(creation.begin(), connector);
        }
        if (creation.empty())
            creation.push_back(static_cast<M*>(this)->CreateDummyConnector("DummyModule"));
        for (const std::shared_ptr<C>& connector : creation)
        {
            if (connector->Create())
                mActiveModules.Set(connector->ModuleIdentifier, connector);
            else
            {
                std::shared_ptr<C> dummy = static_cast<M*>(this)->CreateDummyConnector(connector->ModuleIdentifier);
                dummy->Create();
                mActiveModules.Set(dummy->ModuleIdentifier, dummy);
                connector->Dispose();
            }
        }
        for (const auto& module : mActiveModules)
            module.second->Init();
        IsInitialized = true;
    }

    void Dispose() override
    {
        if (mReceiverIdentifier > 0)
            NativeMessageHandler::UnregisterMessageReceiver(mReceiverIdentifier);
        mReceiverIdentifier = 0;
        // Taken out first: a connector's Dispose may look at the manager.
        OrderedMap<std::string, std::shared_ptr<C>> active;
        std::swap(active, mActiveModules);
        for (const auto& module : active)
            module.second->Dispose();
        mConfiguredModules.Clear();
        mDelegates.Clear();
        mDefaultDelegates.clear();
        mBackendData.Clear();
        IsInitialized = false;
        if (InstanceSlot().Get() == static_cast<M*>(this))
            InstanceSlot() = nullptr;
        DestroyComponentObject(*this);
    }

    void CreateModule(const std::string& moduleIdentifier, const std::string& moduleType,
                      kvutil::Platform platform = kvutil::Platform::ALL)
    {
        if (platform != kvutil::Platform::ALL && platform != kvutil::Platform::IOS)
            return;
        mConfiguredModules.Set(moduleIdentifier, moduleType);
    }

    // Ignored once initialised.
    void SetBackendData(const std::string& moduleIdentifier, const std::string& key, const std::string& value,
                        kvutil::Platform platform = kvutil::Platform::ALL)
    {
        if (platform != kvutil::Platform::ALL && platform != kvutil::Platform::IOS)
            return;
        if (IsInitialized)
            return;
        SettingsMap* settings = mBackendData.Find(moduleIdentifier);
        if (settings == nullptr)
        {
            mBackendData.Set(moduleIdentifier, SettingsMap());
            settings = mBackendData.Find(moduleIdentifier);
        }
        settings->Set(key, value);
    }

    // A copy of the module's settings (empty when it has none).
    SettingsMap GetBackendData(const std::string& moduleIdentifier) const
    {
        const SettingsMap* settings = mBackendData.Find(moduleIdentifier);
        return settings != nullptr ? *settings : SettingsMap();
    }
    bool HasBackendData(const std::string& moduleIdentifier, const std::string& key) const
    {
        const SettingsMap* settings = mBackendData.Find(moduleIdentifier);
        return settings != nullptr && settings->Contains(key);
    }

    const DelegateList& GetDelegates(const std::string& moduleIdentifier) const
    {
        if (moduleIdentifier.empty())
            return mDefaultDelegates;
        const DelegateList* list = mDelegates.Find(moduleIdentifier);
        return list != nullptr ? *list : mDefaultDelegates;
    }
    void AddDelegate(const DelegatePtr& newDelegate, const std::string& moduleIdentifier = std::string())
    {
        if (newDelegate == nullptr)
            return;
        DelegateList* list = moduleIdentifier.empty() ? &mDefaultDelegates : mDelegates.Find(moduleIdentifier);
        if (list == nullptr)
        {
            mDelegates.Set(moduleIdentifier, DelegateList{newDelegate});
            return;
        }
        for (const DelegatePtr& existing : *list)
            if (existing == newDelegate)
                return;
        list->push_back(newDelegate);
    }
    bool RemoveDelegate(const DelegatePtr& delegateToRemove, const std::string& moduleIdentifier = std::string())
    {
        if (delegateToRemove == nullptr)
            return false;
        DelegateList* list = moduleIdentifier.empty() ? &mDefaultDelegates : mDelegates.Find(moduleIdentifier);
        if (list == nullptr)
            return false;
        for (auto it = list->begin(); it != list->end(); ++it)
            if (*it == delegateToRemove)
            {
                list->erase(it);
                return true;
            }
        return false;
    }
    void RemoveDelegates(const std::string& moduleIdentifier = std::string())
    {
        DelegateList* list = moduleIdentifier.empty() ? &mDefaultDelegates : mDelegates.Find(moduleIdentifier);
        if (list != nullptr)
            list->clear();
    }

    // An empty identifier means the only active module; with none or several that raises.
    std::shared_ptr<C> GetModule(const std::string& moduleIdentifier = std::string()) const
    {
        if (moduleIdentifier.empty())
        {
            if (mActiveModules.Size() != 1)
                ThrowNoModuleIdentifier(mActiveModules.Size());
            return mActiveModules.begin()->second;
        }
        const std::shared_ptr<C>* found = mActiveModules.Find(moduleIdentifier);
        return found != nullptr ? *found : nullptr;
    }
    std::string GetModuleType(const std::string& moduleIdentifier = std::string()) const
    {
        std::shared_ptr<C> module = GetModule(moduleIdentifier);
        return module != nullptr ? module->ModuleType : std::string();
    }
    // The type a module was configured with; empty when it is not configured.
    std::string GetConfiguredModuleType(const std::string& moduleIdentifier) const
    {
        const std::string* type = mConfiguredModules.Find(moduleIdentifier);
        return type != nullptr ? *type : std::string();
    }
    std::vector<std::string> GetModules() const
    {
        std::vector<std::string> identifiers;
        for (const auto& module : mActiveModules)
            identifiers.push_back(module.first);
        return identifiers;
    }
    const OrderedMap<std::string, std::string>& GetConfiguredModules() const { return mConfiguredModules; }
    int32_t GetReceiverId() const { return mReceiverIdentifier; }
    bool GetIsInitialized() const { return IsInitialized; }

    bool IsInitialized = false;

protected:
    // Each event goes to every delegate of the module (or the defaults), in order; the list
    // is copied first, so a delegate may add or remove delegates.
    template <class Event> void RaiseEvent(const std::string& moduleIdentifier, Event event) const
    {
        const DelegateList delegates = GetDelegates(moduleIdentifier);
        for (const DelegatePtr& target : delegates)
            event(*target);
    }

private:
    static Ref<M>& InstanceSlot()
    {
        static Ref<M> mInstance;
        return mInstance;
    }

    OrderedMap<std::string, SettingsMap> mBackendData;
    OrderedMap<std::string, std::string> mConfiguredModules;
    OrderedMap<std::string, std::shared_ptr<C>> mActiveModules;
    OrderedMap<std::string, DelegateList> mDelegates;
    DelegateList mDefaultDelegates;
    int32_t mReceiverIdentifier = 0;
};
} // namespace kvinternal
