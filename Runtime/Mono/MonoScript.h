#pragma once
// The asset that names the managed class a script component runs (assembly, namespace,
// class) and the execution order of its update calls; it holds the class's method cache.
#include <string>
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Player/StoredHash128.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/TextAsset.h"

class MonoScriptCache;

class MonoScript : public TextAsset
{
    REGISTER_DERIVED_CLASS(MonoScript, TextAsset)
public:
    explicit MonoScript(MemoryLabel label);
    ~MonoScript() override;

    void CleanupBeforeDelete() override;
    // Builds the method cache, unless the mode says the names may not be resolved yet.
    void AfterLoad(AfterLoadMode mode) override;
    // Finds the class from the stored names once they are read.
    void LoadHook() override;
    bool TypeFlag() const override { return true; }

    const std::string& GetScriptClassName() const override { return m_ClassName; }
    // "A.B.C", or the class name alone for the global namespace.
    std::string GetScriptFullName() const;
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }

    // Null without a cache or when the class was not found.
    ManagedClass GetManagedClass() const;
    // The cache's script kind; -1 without a cache.
    int GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }

    void RebuildCache(ManagedClass klass);
    void RebuildFromNames();
    void ReleaseCache();
    void Init(const std::string& scriptText, const std::string& className, const std::string& namespaceName,
              const std::string& assemblyName, bool isEditorScript);
    void InitFromClass(ManagedClass klass);

    // Class version 4.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    int32_t m_ExecutionOrder;
    Hash128 m_PropertiesHash;
    MonoScriptCache* m_ScriptCache;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript;
};

// A script asset made at run time for a class that has none.
MonoScript* CreateMonoScriptForClass(ManagedClass klass);
// Searches of the script manager's set, ascending instance ID; dead entries are dropped.
MonoScript* FindScriptByClassName(const std::string& name);
MonoScript* FindScriptByClass(ManagedClass klass);
void AddScriptToScripts(MonoScript& script);

// Version 1 named the assembly by an identifier.
void ConvertAssemblyIdentifier(const std::string& identifier, std::string& assemblyName, std::string& namespaceName);

template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    // A script stores the named part only, not the text asset's fields.
    TextAsset::Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 16);
    StoredHash128 hash{m_PropertiesHash};
    transfer.Transfer(hash, "m_PropertiesHash", 16);
    if (transfer.IsReading())
        m_PropertiesHash = hash.value;
    transfer.Transfer(m_ClassName, "m_ClassName", 16);
    transfer.Transfer(m_Namespace, "m_Namespace", 16);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 16);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 1);
    transfer.Align();
    if (transfer.IsOldVersion(1))
    {
        std::string identifier;
        transfer.Transfer(identifier, "m_AssemblyIdentifier");
        ConvertAssemblyIdentifier(identifier, m_AssemblyName, m_Namespace);
    }
}
