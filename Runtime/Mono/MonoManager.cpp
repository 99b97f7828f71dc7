#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/ManagedImageLoading.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/SerializeTraits.h"

namespace
{
// "m_Scripts" is stored as a "set": an array with a 32-bit count of script references.
struct StoredScriptSet : std::vector<PPtr<MonoScript>>
{
};
} // namespace

template <>
struct SerializeTraits<StoredScriptSet> : SerializeTraitsForArray<StoredScriptSet>
{
    static const char* GetTypeString() { return "set"; }
};

template <class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    StoredScriptSet scripts;
    if (!transfer.IsReading())
    {
        for (InstanceID id : m_Scripts)
            scripts.push_back(PPtr<MonoScript>(id));
    }
    transfer.Transfer(scripts, "m_Scripts");
    if (transfer.IsReading())
    {
        m_Scripts.clear();
        for (const PPtr<MonoScript>& script : scripts)
            m_Scripts.insert(script.GetInstanceID());
    }
    else if (transfer.IsRemapPPtrTransfer() && transfer.IsReadingPPtr())
    {
        // The remapped IDs replace the set's entries.
        m_Scripts.clear();
        for (const PPtr<MonoScript>& script : scripts)
            m_Scripts.insert(script.GetInstanceID());
    }
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

IMPLEMENT_SERIALIZED_CLASS(MonoManager)

MonoManager::MonoManager(MemoryLabel label) : ScriptingManager(label)
{
    SetManagerByIndex(kMonoManager, this);
}

MonoManager::~MonoManager()
{
    RemoveScriptStackTraceHook();
}

ManagedImage MonoManager::GetScriptImage(int index) const
{
    return index >= 0 && size_t(index) < m_Images.size() ? m_Images[size_t(index)] : nullptr;
}

void MonoManager::LoadAssemblies()
{
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (!m_AssemblyNames[i].empty())
            m_Images[i] = OpenLoadedManagedImage(GetManagedDomain(), m_AssemblyNames[i].c_str());
    }
}

void MonoManager::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    LoadAssemblies();
    FillCommonScriptingClasses(GetCommonClassesForFill());
    RebuildWrapperClasses();
    // Messages logged while script code runs carry the script stack trace from now on.
    InstallScriptStackTraceHook();
}
