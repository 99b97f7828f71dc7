#include "Runtime/Serialize/UnusedAssetCollector.h"
#include <atomic>
#include <chrono>
#include <cstdint>
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"

using Orvex::Component;
using Orvex::GameObject;

namespace
{
constexpr uint32_t kEntryClassIDMask = (1u << 29) - 1;
constexpr uint32_t kEntryMarked = 1u << 29;
constexpr uint32_t kEntryPersistent = 1u << 30;
constexpr uint32_t kEntryDontUnload = 1u << 31;
constexpr int kHideFlagDontUnload = 32;
constexpr uint32_t kCollectorRemapFlags = 0x2002000u;
constexpr int kScriptComponentClassID = 114;

// The instance ID is kept beside the pointer so that an entry can be checked against the
// instance-ID table without touching an object that may be gone.
struct CollectorEntry
{
    Object* object;
    uint32_t word;
    InstanceID instanceID;

    int EntryClassID() const { return int(word & kEntryClassIDMask); }
    bool IsMarked() const { return (word & kEntryMarked) != 0; }
    bool IsPersistent() const { return (word & kEntryPersistent) != 0; }
};

// Marked, but what they refer to is not worth following.
bool IsNotFollowed(int classID)
{
    switch (classID)
    {
    case 27:
    case 28:
    case 43:
    case 78:
    case 84:
    case 89:
    case 115:
    case 117:
    case 142:
    case 147:
    case 149:
    case 150:
    case 158:
    case 171:
        return true;
    default:
        return false;
    }
}

double MillisecondsSince(std::chrono::high_resolution_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::high_resolution_clock::now() - start)
        .count();
}

int CountLiveObjects()
{
    return Object::FindObjectsOfType(ClassID(Object), nullptr, false);
}

class UnusedAssetCollector;

// Marks every instance ID the remapping pass hands it and leaves the reference as it is.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(UnusedAssetCollector& collector) : m_Collector(collector) {}
    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) override;

private:
    UnusedAssetCollector& m_Collector;
};

class UnusedAssetCollector
{
public:
    explicit UnusedAssetCollector(bool traceScripts)
        : m_Entries(kMemTempAlloc), m_Roots(kMemTempAlloc), m_RootsLeft(0), m_Functor(*this),
          m_Remap(kCollectorRemapFlags, m_Functor, false), m_Stack(kMemTempAlloc),
          m_TraceRequested(traceScripts), m_TraceScripts(false)
    {
    }

    void FindLiveObjects()
    {
        dynamic_array<Object*> live(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(Object), &live, false);
        m_Entries.reserve(live.size());
        for (Object* object : live)
        {
            uint32_t word = uint32_t(object->GetClassID()) & kEntryClassIDMask;
            if (object->IsPersistent())
                word |= kEntryPersistent;
            if (object->GetHideFlags() & kHideFlagDontUnload)
                word |= kEntryDontUnload;
            m_Entries.push_back(CollectorEntry{object, word, object->GetInstanceID()});
        }
        // A left-out entry takes the last one's place, which is classified next.
        size_t i = 0;
        while (i < m_Entries.size())
        {
            const int kind = Classify(m_Entries[i]);
            if (kind == kLeftOut)
            {
                m_Entries[i] = m_Entries.back();
                m_Entries.pop_back();
                continue;
            }
            if (kind == kRoot)
            {
                m_Entries[i].word |= kEntryMarked;
                if (!IsNotFollowed(m_Entries[i].EntryClassID()))
                    m_Roots.push_back(uint32_t(i));
            }
            ++i;
        }
    }

    void CreateObjectMapping()
    {
        m_Mapping.Grow(m_Entries.size() * 2);
        for (size_t i = 0; i < m_Entries.size(); ++i)
        {
            if (!m_Entries[i].IsMarked())
                m_Mapping.Insert(m_Entries[i].instanceID, uint32_t(i));
        }
    }

    void MarkObjects()
    {
        for (int index = 0; index < kManagerCount; ++index)
        {
            if (Object* manager = OptionalManagerByIndex(index))
                MarkInstanceID(manager->GetInstanceID(), m_Roots);
        }
        m_RootsLeft.store(int(m_Roots.size()));

        ScriptingObjectInterface* scripting = GetScriptingObjectInterface();
        if (m_TraceRequested && scripting != nullptr)
        {
            m_TraceScripts = scripting->BeginLivenessWalk(m_Entries.size(), &MarkFromScript, this);
            if (m_TraceScripts)
            {
                scripting->WalkLivenessFromStaticFields();
                // Candidates only: a root is followed anyway.
                for (size_t i = 0; i < m_Entries.size(); ++i)
                {
                    const CollectorEntry& entry = m_Entries[i];
                    if (!entry.IsMarked() && entry.object->GetCachedScriptingObject() != nullptr)
                        scripting->WalkLivenessFromScriptHeldObject(*entry.object);
                }
            }
        }

        for (;;)
        {
            DrainStack();
            const int index = m_RootsLeft.fetch_sub(1, std::memory_order_acq_rel) - 1;
            if (index < 0)
                break;
            ProcessEntry(m_Entries[m_Roots[size_t(index)]]);
        }

        if (m_TraceScripts)
            scripting->EndLivenessWalk();
    }

    // Objects that came into memory while marking were never classified. They stay, and
    // so does everything they refer to: an object loaded under a live reference may
    // itself refer to a candidate, or have taken the instance ID of an entry.
    void KeepObjectsLoadedWhileMarking()
    {
        DenseIntHashTable<Object*> classified(m_Entries.size() * 2 + 2);
        for (const CollectorEntry& entry : m_Entries)
            classified.Insert(entry.instanceID, entry.object);
        int seen = -1;
        for (int live = CountLiveObjects(); live != seen; live = CountLiveObjects())
        {
            seen = live;
            dynamic_array<Object*> objects(kMemTempAlloc);
            Object::FindObjectsOfType(ClassID(Object), &objects, false);
            for (Object* object : objects)
            {
                const InstanceID id = object->GetInstanceID();
                Object* const* known = classified.Find(id);
                if (known != nullptr && *known == object)
                    continue;
                if (known != nullptr)
                    *classified.Find(id) = object;
                else
                    classified.Insert(id, object);
                Process(*object, object->GetClassID(), object->IsPersistent());
                DrainStack();
            }
        }
    }

    void DeleteObjects()
    {
        dynamic_array<InstanceID> unused(kMemTempAlloc);
        dynamic_array<InstanceID> scriptComponents(kMemTempAlloc);
        for (const CollectorEntry& entry : m_Entries)
        {
            if (entry.IsMarked())
                continue;
            // Only the object that was classified: its ID may name another one by now.
            if (Object::IDToPointer(entry.instanceID) != entry.object)
                continue;
            unused.push_back(entry.instanceID);
            if (entry.object->IsDerivedFrom(kScriptComponentClassID))
                scriptComponents.push_back(entry.instanceID);
        }
        if (ScriptingObjectInterface* scripting = GetScriptingObjectInterface())
        {
            for (InstanceID id : scriptComponents)
            {
                if (Object* component = Object::IDToPointer(id))
                    scripting->RunUnloadCallbacks(*component);
            }
        }
        BatchDeleteObjectsByInstanceID(unused.data(), int(unused.size()));
    }

    void Mark(InstanceID id) { MarkInstanceID(id, m_Stack); }

private:
    enum
    {
        kLeftOut,
        kRoot,
        kCandidate,
    };

    static int Classify(const CollectorEntry& entry)
    {
        Object& object = *entry.object;
        const bool persistent = entry.IsPersistent();
        const bool dontUnload = (entry.word & kEntryDontUnload) != 0;
        if (object.IsDerivedFrom(ClassID(AssetBundle)))
            return kLeftOut;
        const int classID = entry.EntryClassID();
        if (!persistent && (classID == ClassID(GameObject) || classID == ClassID(Transform)))
            return kLeftOut;
        if (!persistent && object.IsDerivedFrom(kScriptComponentClassID))
        {
            if (static_cast<Component&>(object).GetGameObjectPtr() != nullptr)
                return kRoot;
            return dontUnload ? kRoot : kCandidate;
        }
        if (!persistent && object.IsDerivedFrom(ClassID(Component)))
            return kRoot;
        return dontUnload ? kRoot : kCandidate;
    }

    static void MarkFromScript(InstanceID instanceID, void* userData)
    {
        static_cast<UnusedAssetCollector*>(userData)->Mark(instanceID);
    }

    void MarkInstanceID(InstanceID id, dynamic_array<uint32_t>& onto)
    {
        if (id == 0)
            return;
        const uint32_t* found = m_Mapping.Find(id);
        if (found == nullptr)
            return;
        CollectorEntry& entry = m_Entries[*found];
        if (entry.IsMarked())
            return;
        entry.word |= kEntryMarked;
        if (!IsNotFollowed(entry.EntryClassID()))
            onto.push_back(*found);
    }

    void DrainStack()
    {
        while (!m_Stack.empty())
        {
            const uint32_t index = m_Stack.back();
            m_Stack.pop_back();
            ProcessEntry(m_Entries[index]);
        }
    }

    // An entry whose object went away while marking has nothing left to follow.
    void ProcessEntry(const CollectorEntry& entry)
    {
        if (Object::IDToPointer(entry.instanceID) == entry.object)
            Process(*entry.object, entry.EntryClassID(), entry.IsPersistent());
    }

    void MarkObject(const Object* object)
    {
        if (object != nullptr)
            Mark(object->GetInstanceID());
    }

    void Process(Object& object, int classID, bool persistent)
    {
        if (classID == ClassID(GameObject))
        {
            if (persistent)
            {
                GameObject& gameObject = static_cast<GameObject&>(object);
                for (int i = 0; i < gameObject.GetComponentCount(); ++i)
                    MarkObject(gameObject.GetComponentPtrAtIndex(i));
            }
            return;
        }
        if (object.IsDerivedFrom(ClassID(Transform)))
        {
            Transform& transform = static_cast<Transform&>(object);
            if (persistent)
                MarkObject(transform.GetGameObjectPtr());
            for (int i = 0; i < transform.GetChildrenCount(); ++i)
                MarkObject(transform.GetChildPtr(i));
            MarkObject(transform.GetParent());
            return;
        }
        if (object.IsDerivedFrom(kScriptComponentClassID))
        {
            if (persistent)
                MarkObject(static_cast<Component&>(object).GetGameObjectPtr());
            if (m_TraceScripts)
            {
                GetScriptingObjectInterface()->WalkLivenessFromScriptComponent(object);
                return;
            }
        }
        object.VirtualRedirectTransfer(m_Remap);
    }

    dynamic_array<CollectorEntry> m_Entries;
    dynamic_array<uint32_t> m_Roots;
    std::atomic<int> m_RootsLeft;
    DenseIntHashTable<uint32_t> m_Mapping;
    GenericSlowGarbageCollector m_Functor;
    PPtrRemapTransfer m_Remap;
    dynamic_array<uint32_t> m_Stack;
    bool m_TraceRequested;
    bool m_TraceScripts;
};

InstanceID GenericSlowGarbageCollector::GenerateInstanceID(InstanceID oldInstanceID, uint32_t)
{
    m_Collector.Mark(oldInstanceID);
    return oldInstanceID;
}
} // namespace

void CollectUnusedAssets(bool traceScriptReferences)
{
    typedef std::chrono::high_resolution_clock Clock;
    const Clock::time_point start = Clock::now();
    UnusedAssetCollector collector(traceScriptReferences);

    const int liveBefore = CountLiveObjects();
    collector.FindLiveObjects();
    const double findTime = MillisecondsSince(start);

    Clock::time_point phase = Clock::now();
    collector.CreateObjectMapping();
    const double mappingTime = MillisecondsSince(phase);

    phase = Clock::now();
    collector.MarkObjects();
    if (CountLiveObjects() != liveBefore)
    {
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause "
                    "deadlocks or crashes.");
        collector.KeepObjectsLoadedWhileMarking();
    }
    const double markTime = MillisecondsSince(phase);

    phase = Clock::now();
    collector.DeleteObjects();
    const double deleteTime = MillisecondsSince(phase);
    const double totalTime = MillisecondsSince(start);

    const int liveNow = CountLiveObjects();
    LogPrintf("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
              liveBefore - liveNow, liveNow);
    LogPrintf("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
              "DeleteObjects: %f "
              "ms)\n\n",
              totalTime, findTime, mappingTime, markTime, deleteTime);
}
