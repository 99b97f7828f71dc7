#pragma once
// The global manager that lists the static script methods to run once after the first
// scene has loaded: the engine's own list first, then the game's, each already in order.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"

class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RuntimeInitializeOnLoadManager, GlobalGameManager)
public:
    struct ClassInfo
    {
        static const char* GetTypeString() { return "ClassInfo"; }
        int32_t assemblyNameIndex = 0;
        int32_t namespaceIndex = 0;
        std::string className;
        int32_t numOfMethods = 0;
        int32_t methodIndex = 0;
        bool isOrvexClass = false;
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(assemblyNameIndex, "m_AssemblyNameIndex");
            transfer.Transfer(namespaceIndex, "m_NamespaceIndex");
            transfer.Align();
            transfer.Transfer(className, "m_ClassName");
            transfer.Align();
            transfer.Transfer(numOfMethods, "m_NumOfMethods");
            transfer.Transfer(methodIndex, "m_MethodIndex");
            transfer.Align();
            transfer.Transfer(isOrvexClass, "m_IsOrvexClass");
            transfer.Align();
        }
    };
    struct ClassMethodInfo
    {
        static const char* GetTypeString() { return "ClassMethodInfo"; }
        int32_t classIndex = 0;
        std::string methodName;
        int32_t orderNumber = 0;
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(classIndex, "m_ClassIndex");
            transfer.Transfer(methodName, "m_MethodName");
            transfer.Align();
            transfer.Transfer(orderNumber, "m_OrderNumber");
            transfer.Align();
        }
    };

    explicit RuntimeInitializeOnLoadManager(MemoryLabel label);
    ~RuntimeInitializeOnLoadManager() override;

    // Runs the engine's list, then the game's. A class that no assembly defines, and an
    // entry whose indexes point outside the tables, are skipped without a message.
    void ExecuteInitializeOnLoad();

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    std::vector<std::string>& GetNamespaceNames() { return m_NamespaceNames; }
    std::vector<ClassInfo>& GetClassInfos() { return m_ClassInfos; }
    std::vector<ClassMethodInfo>& GetClassMethodInfos() { return m_ClassMethodInfos; }
    std::vector<int32_t>& GetOrvexMethodExecutionOrders() { return m_OrvexMethodExecutionOrders; }
    std::vector<int32_t>& GetMethodExecutionOrders() { return m_MethodExecutionOrders; }

    // Class version 1.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);


private:
    void ExecuteMethods(std::vector<int32_t> order);

    std::vector<std::string> m_AssemblyNames;
    std::vector<std::string> m_NamespaceNames;
    std::vector<ClassInfo> m_ClassInfos;
    std::vector<ClassMethodInfo> m_ClassMethodInfos;
    std::vector<int32_t> m_OrvexMethodExecutionOrders;
    std::vector<int32_t> m_MethodExecutionOrders;
};

// The manager at index 17.
RuntimeInitializeOnLoadManager& GetRuntimeInitializeOnLoadManager();

template <class TransferFunction> void RuntimeInitializeOnLoadManager::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(1);
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    transfer.Transfer(m_NamespaceNames, "m_NamespaceNames");
    transfer.Align();
    transfer.Transfer(m_ClassInfos, "m_ClassInfos");
    transfer.Align();
    transfer.Transfer(m_ClassMethodInfos, "m_ClassMethodInfos");
    transfer.Align();
    transfer.Transfer(m_OrvexMethodExecutionOrders, "m_OrvexMethodExecutionOrders");
    transfer.Transfer(m_MethodExecutionOrders, "m_MethodExecutionOrders");
    transfer.Align();
    transfer.Align();
}
