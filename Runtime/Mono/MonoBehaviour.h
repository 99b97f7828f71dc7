#pragma once
// The native component behind every game script and scriptable object: its script asset,
// the shared method cache of the script class and the script instance, the managed object
// bound to it. Its calls into the script follow the frame loop (MonoBehaviourLifecycle.cpp).
#include <cstdint>
#include <string>
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class AudioCustomFilter;
class MonoScript;
class MonoScriptCache;
namespace AudioKit
{
class DSP;
}
class MonoBehaviourGUIScript;
struct Coroutine;

class MonoBehaviour : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(MonoBehaviour, Orvex::Behaviour)
public:
    explicit MonoBehaviour(MemoryLabel label);
    ~MonoBehaviour() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void ResetAfterAdd() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool TypeFlag() const override { return true; }
    uint32_t GetMessageMask() override;
    void WillDestroyComponent() override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // A new or no instance drops what the update lists call on the old one.
    void SetCachedScriptingObject(ScriptingObjectPtr object) override;
    // OnGUI for the GUI manager; true when the current event was used.
    virtual bool DoGUI(int layoutType, int skin);

    // The script instance; null while unbound.
    ManagedObject GetInstance() const { return reinterpret_cast<ManagedObject>(GetCachedScriptingObject()); }
    ManagedClass GetManagedClass() const;
    int GetScriptKind() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // Null past the end of the table.
    ManagedMethod GetMethod(int slot) const
    {
        return m_Methods != nullptr && slot >= 0 && size_t(slot) < m_MethodCount ? m_Methods[slot] : nullptr;
    }
    InstanceID GetScriptInstanceID() const { return m_Script; }
    MonoScript* GetScript() const;
    int GetExecutionOrder() const;

    void SetScript(InstanceID script, ManagedObject object = nullptr);
    void SetScriptClass(ManagedClass klass, ManagedObject object = nullptr);
    void CopyScriptFrom(const MonoBehaviour& source);
    // For a component produced from a file: the script reference, bound at after-load.
    void SetScriptReferenceForLoad(InstanceID script) { m_Script = script; }
    // For a component just produced from a file, before its data is read: bound now when its
    // script asset is in memory, so that references read before the component's own data
    // (from objects stored ahead of it) find its instance. Nothing is loaded for this.
    void BindScriptForProduce(InstanceID script, Object* scriptObject);
    std::string DescribeScriptClass() const;
    std::string DescribeScriptFullName() const;
    void FinishScriptObjectCreation();
    void ResetScript();

    // The component's managed object still has its native object.
    static bool IsInstanceAlive(ManagedObject instance);
    bool IsTemplate() const { return m_TemplateScript && IsPersistent(); }
    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }

    // Called by the delayed-call manager and by every first call that needs Start.
    static void DelayedStartCall(Object* object, void* userData);
    void EnsureStart();
    void CallAwake();
    void CallUpdateMethod(int slot);
    // The list of the update slot calls the script without this component's checks.
    bool IsUpdateCallBound(int slot) const;
    void CallOnRenderObject();
    bool CallDisableForUnload();

    // The audio module's effect unit for OnAudioFilterRead: made on first asking, while the
    // game object is active; none without an audio module or without the method.
    AudioKit::DSP* GetOrCreateAudioFilterDSP();
    AudioKit::DSP* GetAudioFilterDSP() const;
    void SetAudioFilterBypass(bool bypass);

    // Coroutines of this component, first to last.
    Coroutine*& CoroutineListHead() { return m_CoroutineHead; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void ReportMissingScript();
    // Binds the instance while a file is read, so that its script fields can be read.
    void BindScriptForFileRead(InstanceID script);
    void BindToStoredScript(Object* script);
    void RebindScript(ManagedClass klass, ManagedObject object);
    void UpdateGameObjectMessages();
    void RebuildScriptInstance(ManagedClass klass, ManagedObject object, MonoScript* asset);
    void ReleaseScriptInstance();
    // Drops the method table and this component's reference of its cache.
    void ReleaseMethods();
    void EnsureScriptCache(ManagedClass klass, MonoScript* asset);
    void AddToBehaviourLists();
    void UnlinkNodes();
    void DeleteAudioFilter();
    // Start (and Main) ahead of a first per-frame call; false when they destroyed the component.
    bool StartBeforeFirstCall(ManagedObject instance);
    // Runs the method slot with no arguments; false when there is none or it threw.
    bool CallSlot(int slot);
    // The update lists' node of an update slot; null for other slots.
    Orvex::BehaviourListNode* UpdateNodeOfSlot(int slot);
    // Lets the list of an update slot call the method on the instance without this
    // component's checks, when they hold for as long as the node stays listed.
    void BindUpdateCall(int slot, ManagedMethod method, ManagedObject instance);
    void DropBoundUpdateCalls();

    // What a frame's call reads comes first: with the base's fields it fills the object's
    // first cache line, so the frame loop reads no other line of the component.
    bool m_DidStart;
    bool m_DidAwake;
    // The script is a state machine behaviour not shared between animators: a persistent
    // component of it is a template.
    bool m_TemplateScript;
    bool m_UseGUILayout;
    bool m_BeingDestroyed;
    // Bit 1 << slot: the list of that update slot holds a binding (or may not take one), so
    // a call made outside the lists does not touch the list.
    uint8_t m_BoundUpdateSlots;
    const ManagedMethod* m_Methods;
    InstanceID m_Script;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache;
    size_t m_MethodCount;
    Coroutine* m_CoroutineHead;
    Orvex::BehaviourListNode m_UpdateNode;
    Orvex::BehaviourListNode m_FixedUpdateNode;
    Orvex::BehaviourListNode m_LateUpdateNode;
    Orvex::BehaviourListNode m_RenderObjectNode;
    // The GUI manager's view of this component; made on the first enable with OnGUI.
    MonoBehaviourGUIScript* m_GUIScript;
    AudioCustomFilter* m_AudioFilter;
};

// Script component rules the object model reaches through its scripting interface.
void RegisterMonoBehaviourHandlers();
// Class clean-up: the enabled flag's animation binding is withdrawn.
void CleanupMonoBehaviourClass();
