#include "Runtime/Player/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/PlayerScriptingServices.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(RuntimeInitializeOnLoadManager)

namespace
{
template <class T> const T* ElementOrNull(const std::vector<T>& list, int32_t index)
{
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}
} // namespace

RuntimeInitializeOnLoadManager::RuntimeInitializeOnLoadManager(MemoryLabel label) : GlobalGameManager(label) {}

RuntimeInitializeOnLoadManager::~RuntimeInitializeOnLoadManager() = default;

void RuntimeInitializeOnLoadManager::ExecuteInitializeOnLoad()
{
    ExecuteMethods(m_OrvexMethodExecutionOrders);
    ExecuteMethods(m_MethodExecutionOrders);
}

// The list is a copy: a called method may change the manager's lists.
void RuntimeInitializeOnLoadManager::ExecuteMethods(std::vector<int32_t> order)
{
    PlayerScriptingServices* scripting = GetPlayerScriptingServices();
    if (scripting == nullptr)
        return;
    for (int32_t methodIndex : order)
    {
        // Indexes come from player data; one that points nowhere names nothing to call.
        const ClassMethodInfo* method = ElementOrNull(m_ClassMethodInfos, methodIndex);
        if (method == nullptr)
            continue;
        const ClassInfo* classInfo = ElementOrNull(m_ClassInfos, method->classIndex);
        if (classInfo == nullptr)
            continue;
        const std::string* namespaceName = ElementOrNull(m_NamespaceNames, classInfo->namespaceIndex);
        const std::string* assemblyName = ElementOrNull(m_AssemblyNames, classInfo->assemblyNameIndex);
        if (namespaceName == nullptr)
            continue;
        ScriptingClassPtr klass = scripting->FindClass(assemblyName != nullptr ? assemblyName->c_str() : "",
                                                       namespaceName->c_str(), classInfo->className.c_str());
        if (klass != nullptr)
            scripting->InvokeStaticMethod(klass, method->methodName.c_str());
    }
}

RuntimeInitializeOnLoadManager& GetRuntimeInitializeOnLoadManager()
{
    return *static_cast<RuntimeInitializeOnLoadManager*>(ManagerByIndex(kRuntimeInitializeOnLoadManager));
}
