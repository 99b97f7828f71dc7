#pragma once
// What one managed script class implements of the engine's callbacks and registered
// messages, checked once when the cache is built and shared, reference counted, by every
// script asset and script component of that class.
#include <atomic>
#include <cstdint>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class Object;
struct ScriptTransferCache;

// The callback slots; registered message i has slot kMessageSlotBase + i.
enum ScriptMethodSlot
{
    kSlotUpdate = 0,
    kSlotLateUpdate = 1,
    kSlotFixedUpdate = 2,
    kSlotAwake = 3,
    kSlotStartPlain = 4,
    kSlotMainPlain = 5,
    kSlotOnRenderObject = 6,
    kSlotOnEnable = 7,
    kSlotOnDisable = 8,
    kSlotOnDisableInternal = 9,
    kSlotStart = 10,
    kSlotMain = 11,
    kSlotOnRenderImage = 12,
    kSlotOnDrawGizmos = 13,
    kSlotOnGUI = 14,
    kSlotOnValidate = 15,
    kSlotOnSerializeNetworkView = 16,
    kSlotOnNetworkInstantiate = 17,
    kSlotOnDestroy = 18,
    kSlotOnAudioFilterRead = 19,
    kSlotOnDidApplyAnimationProperties = 20,
    kSlotOnStateEnter = 21,
    kSlotOnStateMachineExit = 27,
    kMessageSlotBase = 28,
};

// Script kinds; negative values say why the class cannot be a script.
enum ScriptKind
{
    kScriptKindBehaviour = 0,
    kScriptKindScriptableObject = 1,
    kScriptKindOther = 2,
    kScriptKindNotBuilt = -1,
    kScriptKindNotScriptDerived = -2,
    kScriptKindClassMissing = -3,
    kScriptKindAbstract = -4,
    kScriptKindInterface = -5,
    kScriptKindGeneric = -6,
    kScriptKindScriptMissing = -7,
};

class MonoScriptCache
{
public:
    MonoScriptCache(ManagedClass klass, uint32_t keyHash);
    ~MonoScriptCache();
    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;

    // One reference more; registers the cache when its key is not registered yet.
    void Retain();
    // One reference less; the last frees the cache, the last but the registry's drops that.
    void Release();
    void AddReference() { m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst); }
    int GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_seq_cst); }

    ManagedClass GetClass() const { return m_Class; }
    int GetScriptKind() const { return m_ScriptKind; }
    uint32_t GetKeyHash() const { return m_KeyHash; }
    bool IsStateMachineBehaviour() const { return m_IsStateMachineBehaviour; }
    bool IsSharedBetweenAnimators() const { return m_SharedBetweenAnimators; }
    // Null past the end, or when the class does not implement the slot acceptably.
    ManagedMethod GetMethod(int slot) const
    {
        return slot >= 0 && size_t(slot) < m_Methods.size() ? m_Methods[size_t(slot)] : nullptr;
    }
    const ManagedMethod* GetMethods() const { return m_Methods.data(); }
    size_t GetMethodCount() const { return m_Methods.size(); }

    // Installed once, by the first user; a later installer keeps its own and frees it.
    ScriptTransferCache* GetTransferCache() const { return m_TransferCache.load(std::memory_order_acquire); }
    bool InstallTransferCache(ScriptTransferCache* cache);

private:
    friend MonoScriptCache* CreateScriptCache(ManagedClass klass, bool isEditorScript, const Object* behaviour);
    friend MonoScriptCache* AcquireScriptCache(ManagedClass klass, bool isEditorScript, const Object* behaviour);
    void Build(const Object* behaviour);
    void FillCallbackSlots(const Object* behaviour);
    void FillMessageSlots(const Object* behaviour);

    std::atomic<int32_t> m_ReferenceCount;
    ManagedClass m_Class;
    dynamic_array<ManagedMethod> m_Methods;
    int32_t m_ScriptKind;
    uint32_t m_KeyHash;
    bool m_IsStateMachineBehaviour;
    bool m_SharedBetweenAnimators;
    std::atomic<ScriptTransferCache*> m_TransferCache;
};

// The registered cache of the class, or a new one with one reference (the caller retains).
MonoScriptCache* CreateScriptCache(ManagedClass klass, bool isEditorScript, const Object* behaviour);
// CreateScriptCache and the caller's Retain as one step, safe on any thread: script assets
// and components bind on loading threads while the main thread releases caches.
MonoScriptCache* AcquireScriptCache(ManagedClass klass, bool isEditorScript, const Object* behaviour);
bool IsValidScriptKind(int kind);
void DescribeScriptKindError(std::string& text, int kind, const std::string& className);
// "image:namespace:class".
void ScriptClassKey(std::string& text, ManagedClass klass);
