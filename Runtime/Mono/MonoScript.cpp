#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(MonoScript)

namespace
{
// Bit 2 of the after-load mode: the names are not resolved at this load.
constexpr int kDeferClassLookup = 2;
} // namespace

MonoScript::MonoScript(MemoryLabel label)
    : TextAsset(label), m_ExecutionOrder(0), m_ScriptCache(nullptr), m_IsEditorScript(false)
{
    m_PropertiesHash.Reset();
}

MonoScript::~MonoScript()
{
    ReleaseCache();
}

void MonoScript::CleanupBeforeDelete()
{
    ReleaseCache();
    Super::CleanupBeforeDelete();
}

void MonoScript::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    // A file's script was given its cache by the load hook, right after its read.
    if ((int(mode) & kDeferClassLookup) == 0)
        RebuildFromNames();
}

void MonoScript::LoadHook()
{
    Super::LoadHook();
    RebuildFromNames();
}

std::string MonoScript::GetScriptFullName() const
{
    if (m_Namespace.empty())
        return m_ClassName;
    return m_Namespace + "." + m_ClassName;
}

ManagedClass MonoScript::GetManagedClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetClass() : nullptr;
}

int MonoScript::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptKind() : -1;
}

void MonoScript::ReleaseCache()
{
    if (m_ScriptCache == nullptr)
        return;
    MonoScriptCache* cache = m_ScriptCache;
    m_ScriptCache = nullptr;
    cache->Release();
}

void MonoScript::RebuildCache(ManagedClass klass)
{
    ReleaseCache();
    m_ScriptCache = AcquireScriptCache(klass, m_IsEditorScript, nullptr);
}

void MonoScript::RebuildFromNames()
{
    ManagedClass klass = nullptr;
    if (GetScriptingManagerPtr() != nullptr)
        klass = FindManagedClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str());
    RebuildCache(klass);
}

void MonoScript::Init(const std::string& scriptText, const std::string& className, const std::string& namespaceName,
                      const std::string& assemblyName, bool isEditorScript)
{
    SetScriptText(scriptText);
    m_ClassName = className;
    m_Namespace = namespaceName;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash.Reset();
    AddScriptToScripts(*this);
}

void MonoScript::InitFromClass(ManagedClass klass)
{
    std::string assembly = ManagedImageGetName(ManagedClassGetImage(klass));
    // The image name may come with its extension already.
    if (assembly.size() < 4 || assembly.compare(assembly.size() - 4, 4, ".dll") != 0)
        assembly = PathAppendExtension(assembly, "dll");
    Init("", ManagedClassGetName(klass), ManagedClassGetNamespace(klass), assembly, false);
}

void ConvertAssemblyIdentifier(const std::string& identifier, std::string& assemblyName, std::string& namespaceName)
{
    if (identifier == "Orvex Engine Special")
    {
        assemblyName = "OrvexEngine.dll";
        namespaceName = "OrvexEngine";
    }
    else if (identifier == "Orvex Editor Special")
    {
        assemblyName = "OrvexEditor.dll";
        namespaceName = "OrvexEditor";
    }
    else
        assemblyName = "Assembly - " + identifier + ".dll";
}

MonoScript* CreateMonoScriptForClass(ManagedClass klass)
{
    if (klass == nullptr)
        return nullptr;
    Object* produced = Object::Produce(ClassID(MonoScript), 0, kMemScriptManager, ObjectCreationMode::Default);
    if (produced == nullptr)
        return nullptr;
    MonoScript* script = static_cast<MonoScript*>(produced);
    script->Reset();
    script->InitFromClass(klass);
    script->AfterLoad(AfterLoadMode::CreatedFromCode);
    return script;
}

void AddScriptToScripts(MonoScript& script)
{
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        manager->GetScripts().insert(script.GetInstanceID());
}

namespace
{
template <class Match> MonoScript* FindScript(Match match)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return nullptr;
    std::set<InstanceID>& scripts = manager->GetScripts();
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = PPtr<MonoScript>(*it).Get();
        if (script == nullptr)
        {
            it = scripts.erase(it);
            continue;
        }
        if (match(*script))
            return script;
        ++it;
    }
    return nullptr;
}
} // namespace

MonoScript* FindScriptByClassName(const std::string& name)
{
    return FindScript([&name](MonoScript& script) { return script.GetScriptClassName() == name; });
}

MonoScript* FindScriptByClass(ManagedClass klass)
{
    return FindScript([klass](MonoScript& script) { return script.GetManagedClass() == klass; });
}
