#include "Runtime/Mono/MonoBehaviour.h"
#include <algorithm>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/BehaviourMethodCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviourGUI.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

namespace
{
// How far the script's own fields reach into its instance, so that the type-tree builder
// records their offsets (with the script bit) for the bindings that write them in place.
size_t ScriptInstanceExtent(ManagedClass klass)
{
    size_t extent = 0;
    for (ManagedClass owner = klass; owner != nullptr; owner = ManagedClassGetParent(owner))
    {
        std::vector<ManagedField> fields;
        ManagedClassGetFields(owner, fields);
        for (ManagedField field : fields)
        {
            if ((ManagedFieldGetFlags(field) & kFieldAttributeStatic) != 0)
                continue;
            ManagedType type = ManagedFieldGetType(field);
            ManagedClass fieldClass = type != nullptr ? type->klass : nullptr;
            size_t size = fieldClass != nullptr && ManagedClassIsValueType(fieldClass)
                              ? ManagedClassGetValueSize(fieldClass)
                              : sizeof(void*);
            extent = std::max(extent, ManagedFieldGetOffset(field) + std::max<size_t>(size, 1));
        }
    }
    return extent;
}
} // namespace

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PPtr<MonoScript> script(m_Script);
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", 1);
    transfer.Align();
    if (transfer.IsReading())
    {
        // Bound when it was produced, unless its script was not in memory then.
        if (transfer.IsSerializingForFile())
            BindScriptForFileRead(script.GetInstanceID());
        else
            SetScript(script.GetInstanceID());
    }
    else if (transfer.IsRemapPPtrTransfer() && transfer.IsReadingPPtr() && script.GetInstanceID() != m_Script)
        SetScript(script.GetInstanceID());
    ManagedObject instance = GetInstance();
    if (instance == nullptr)
        return;
    if constexpr (std::is_same_v<TransferFunction, TolerantReadTransfer>)
        transfer.SetRequestedTypeName(ManagedClassGetName(GetManagedClass()));
    if constexpr (std::is_same_v<TransferFunction, TypeTreeBuildTransfer>)
        transfer.SetScriptInstance(instance, ScriptInstanceExtent(GetManagedClass()));
    if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer> ||
                  std::is_same_v<TransferFunction, SwappedStreamReadTransfer>)
    {
        // Stored before the component was bound: no script fields follow, and the
        // instance keeps its own values rather than reading past the object's data.
        if (transfer.GetRemaining() == 0)
            return;
    }
    TransferScriptFields(transfer, instance, GetManagedClass(), m_ScriptCache);
}

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(MonoBehaviour, nullptr, &RegisterMonoBehaviourHandlers, &CleanupMonoBehaviourClass)

MonoBehaviour::MonoBehaviour(MemoryLabel label)
    : Behaviour(label), m_DidStart(false), m_DidAwake(false), m_TemplateScript(false), m_UseGUILayout(true),
      m_BeingDestroyed(false), m_BoundUpdateSlots(0), m_Methods(nullptr), m_Script(0), m_ScriptCache(nullptr), m_MethodCount(0),
      m_CoroutineHead(nullptr), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this),
      m_RenderObjectNode(this), m_GUIScript(nullptr), m_AudioFilter(nullptr)
{
}

MonoBehaviour::~MonoBehaviour()
{
    DropDeferredScriptReferences(GetInstanceID());
    UnlinkNodes();
    DeleteAudioFilter();
    delete m_GUIScript;
    m_GUIScript = nullptr;
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
    m_CoroutineHead = nullptr;
}

void MonoBehaviour::UnlinkNodes()
{
    m_BoundUpdateSlots = 0;
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    if (m_GUIScript != nullptr)
        if (GUIBehaviourManager* manager = GetGUIBehaviourManagerPtr())
            manager->RemoveGUIScript(*m_GUIScript);
    m_RenderObjectNode.Unlink();
}

void MonoBehaviour::DeleteAudioFilter()
{
    if (m_AudioFilter == nullptr)
        return;
    // A filter made by a module that has gone went with it.
    if (IAudio* audio = GetAudioInterface())
        audio->DeleteAudioCustomFilter(m_AudioFilter);
    m_AudioFilter = nullptr;
}

AudioKit::DSP* MonoBehaviour::GetOrCreateAudioFilterDSP()
{
    IAudio* audio = GetAudioInterface();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioFilter == nullptr && GetMethod(kSlotOnAudioFilterRead) != nullptr)
    {
        Orvex::GameObject* gameObject = GetGameObjectPtr();
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
            m_AudioFilter = audio->CreateAudioCustomFilter(this);
    }
    return m_AudioFilter != nullptr ? audio->GetOrCreateFilterDSP(m_AudioFilter) : nullptr;
}

AudioKit::DSP* MonoBehaviour::GetAudioFilterDSP() const
{
    IAudio* audio = GetAudioInterface();
    return audio != nullptr && m_AudioFilter != nullptr ? audio->GetFilterDSP(m_AudioFilter) : nullptr;
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    IAudio* audio = GetAudioInterface();
    if (audio == nullptr)
        return;
    if (AudioKit::DSP* unit = GetOrCreateAudioFilterDSP())
        audio->SetDSPBypass(unit, bypass);
}

void MonoBehaviour::CleanupBeforeDelete()
{
    UnlinkNodes();
    DeleteAudioFilter();
    ReleaseMethods();
    Super::CleanupBeforeDelete();
}

ManagedClass MonoBehaviour::GetManagedClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetClass() : nullptr;
}

int MonoBehaviour::GetScriptKind() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptKind() : -1;
}

MonoScript* MonoBehaviour::GetScript() const
{
    return PPtr<MonoScript>(m_Script).Get();
}

int MonoBehaviour::GetExecutionOrder() const
{
    const MonoScript* script = GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

const char* MonoBehaviour::GetName() const
{
    if (GetGameObjectPtr() != nullptr)
        return GetGameObjectPtr()->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != nullptr)
        GetGameObjectPtr()->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

void MonoBehaviour::ReportMissingScript()
{
    if (m_ScriptCache != nullptr && m_ScriptCache->GetClass() != nullptr)
        return;
    if (IsPlaying())
        DebugLogMessage("The referenced script on this Behaviour is missing!", 0, "", 0, kLogModeScriptingWarning, this);
}

void MonoBehaviour::SetScript(InstanceID script, ManagedObject object)
{
    // The same script again: a bound component stays as it is.
    if (script == m_Script && m_ScriptCache != nullptr && m_ScriptCache->GetClass() != nullptr)
    {
        ReportMissingScript();
        return;
    }
    m_Script = script;
    MonoScript* asset = GetScript();
    RebindScript(asset != nullptr ? asset->GetManagedClass() : nullptr, object);
    UpdateGameObjectMessages();
}

void MonoBehaviour::SetScriptClass(ManagedClass klass, ManagedObject object)
{
    if (klass == nullptr)
    {
        ReportMissingScript();
        return;
    }
    MonoScript* script = FindScriptByClass(klass);
    if (script != nullptr && !IsValidScriptKind(script->GetScriptType()))
    {
        std::string message;
        FormatString(message,
                     "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
                     ManagedClassGetName(klass));
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, this);
    }
    else if (script != nullptr && script->GetManagedClass() != nullptr)
    {
        SetScript(script->GetInstanceID(), object);
        return;
    }
    else if (script != nullptr)
    {
        std::string message;
        FormatString(message, "Instance of %s couldn't be created. All script needs to successfully compile first!",
                     ManagedClassGetName(klass));
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, this);
    }
    RebindScript(klass, object);
    UpdateGameObjectMessages();
}

void MonoBehaviour::CopyScriptFrom(const MonoBehaviour& source)
{
    if (source.GetScript() != nullptr)
        SetScript(source.m_Script);
    else
        SetScriptClass(source.GetManagedClass());
}

void MonoBehaviour::RebindScript(ManagedClass klass, ManagedObject object)
{
    const bool wasAdded = IsAddedToManager();
    if (wasAdded)
        RemoveFromManager();
    RebuildScriptInstance(klass, object, GetScript());
    if (wasAdded && IsAddedToManager())
        AddToManager();
}

void MonoBehaviour::UpdateGameObjectMessages()
{
    // The messages a game object takes come from its scripts' methods: a script bound after
    // the component was attached must reach them too. (A file read updates at after-load.)
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
        gameObject->UpdateMessageMask();
}

void MonoBehaviour::SetCachedScriptingObject(ScriptingObjectPtr object)
{
    if (object != GetCachedScriptingObject())
        DropBoundUpdateCalls();
    Super::SetCachedScriptingObject(object);
}

void MonoBehaviour::ReleaseMethods()
{
    DropBoundUpdateCalls();
    m_Methods = nullptr;
    m_MethodCount = 0;
    m_TemplateScript = false;
    if (m_ScriptCache != nullptr)
    {
        MonoScriptCache* cache = m_ScriptCache;
        m_ScriptCache = nullptr;
        cache->Release();
    }
}

void MonoBehaviour::ReleaseScriptInstance()
{
    if (GetInstance() != nullptr)
        SetCachedScriptingObject(nullptr);
    ReleaseMethods();
}

void MonoBehaviour::EnsureScriptCache(ManagedClass klass, MonoScript* asset)
{
    if (m_ScriptCache != nullptr)
        return;
    if (asset != nullptr)
        klass = asset->GetManagedClass();
    m_ScriptCache = AcquireScriptCache(klass, asset != nullptr ? asset->IsEditorScript() : true, this);
    m_TemplateScript = m_ScriptCache->IsStateMachineBehaviour() && !m_ScriptCache->IsSharedBetweenAnimators();
}

void MonoBehaviour::RebuildScriptInstance(ManagedClass klass, ManagedObject object, MonoScript* asset)
{
    ReleaseScriptInstance();
    EnsureScriptCache(klass, asset);
    const int kind = m_ScriptCache->GetScriptKind();
    if (!IsValidScriptKind(kind))
    {
        if (IsPlaying())
        {
            std::string message;
            DescribeScriptKindError(message, kind, DescribeScriptFullName());
            DebugLogMessage(message.c_str(), 0, "", 0, kLogModeScriptingWarning, this);
        }
        return;
    }
    m_Methods = m_ScriptCache->GetMethods();
    m_MethodCount = m_ScriptCache->GetMethodCount();
    if (object != nullptr)
    {
        BindManagedWrapper(object, *this);
        ResolveDeferredScriptReferences(GetInstanceID(), GetInstance());
        return;
    }
    ManagedObjectRef instance = ManagedObjectNew(m_ScriptCache->GetClass());
    if (instance.Get() == nullptr)
    {
        if (IsPlaying())
        {
            std::string message;
            FormatString(message, "The script behaviour '%s' could not be instantiated!",
                         DescribeScriptFullName().c_str());
            DebugLogMessage(message.c_str(), 0, "", 0, kLogModeScriptingWarning, this);
        }
        return;
    }
    BindManagedWrapper(instance.Get(), *this);
    ManagedObjectRef exception;
    ManagedObjectRunConstructorChecked(instance.Get(), &exception);
    if (exception.Get() != nullptr)
        LogManagedException(exception.Get(), ManagedObjectGetInstanceID(instance.Get()), "");
    ResolveDeferredScriptReferences(GetInstanceID(), GetInstance());
}

std::string MonoBehaviour::DescribeScriptClass() const
{
    if (const MonoScript* script = GetScript())
        return script->GetScriptClassName();
    if (ManagedClass klass = GetManagedClass())
        return ManagedClassGetName(klass);
    return std::string();
}

std::string MonoBehaviour::DescribeScriptFullName() const
{
    if (const MonoScript* script = GetScript())
        return script->GetScriptFullName();
    if (ManagedClass klass = GetManagedClass())
    {
        const std::string ns = ManagedClassGetNamespace(klass);
        return ns.empty() ? std::string(ManagedClassGetName(klass)) : ns + "." + ManagedClassGetName(klass);
    }
    return std::string();
}

void MonoBehaviour::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    ResetScript();
}

void MonoBehaviour::ResetScript()
{
    // The player is always in play mode: Reset is an editor call.
    if (GetInstance() != nullptr && !IsPlaying())
        CallBehaviourMethodByName(*this, "Reset");
}

void MonoBehaviour::FinishScriptObjectCreation()
{
    Reset();
    ResetScript();
    AfterLoad(AfterLoadMode::CreatedFromCode);
}

void MonoBehaviour::BindScriptForFileRead(InstanceID script)
{
    m_Script = script;
    if (GetInstance() != nullptr || script == 0)
        return;
    // Looked up among the live and queued objects, never read for this.
    BindToStoredScript(ResolveInstanceID(script, 1));
}

void MonoBehaviour::BindScriptForProduce(InstanceID script, Object* scriptObject)
{
    m_Script = script;
    if (GetInstance() == nullptr && script != 0)
        BindToStoredScript(scriptObject);
}

void MonoBehaviour::BindToStoredScript(Object* found)
{
    if (found == nullptr || !found->IsDerivedFrom(ClassID(MonoScript)))
        return;
    // A script asset of the same load may not have run its after-load yet: bind from its names.
    auto* asset = static_cast<MonoScript*>(found);
    if (asset->GetManagedClass() == nullptr && !asset->GetScriptClassName().empty())
        asset->RebuildFromNames();
    if (asset->GetManagedClass() != nullptr)
        RebindScript(asset->GetManagedClass(), nullptr);
}
