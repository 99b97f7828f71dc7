#pragma once
// The interfaces a host implements for the layer: memory, error reports, a CPU dispatcher
// with light tasks, byte streams, simulation events and query filters.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Platform/Physics3D/Physics3DTypes.h"

namespace Physics3D
{
class Shape;
class RigidActor;

class AllocatorCallback
{
public:
    virtual ~AllocatorCallback() {}
    // 16-byte aligned; may be called from any thread.
    virtual void* Allocate(size_t size, const char* typeName, const char* file, int line) = 0;
    virtual void Deallocate(void* pointer) = 0;
};

class ErrorCallback
{
public:
    virtual ~ErrorCallback() {}
    // May be called from any thread.
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
};

class CpuDispatcher;

// A task the dispatcher runs once. A task with a continuation holds one reference on it
// until it is released, so the continuation is submitted after all its predecessors.
class LightTask
{
public:
    virtual ~LightTask() { m_Dispatcher = nullptr; }
    virtual void Run() = 0;
    virtual const char* GetName() const = 0;

    // Ready for submission through dispatcher: reference count 1, the continuation (when
    // given) gains one reference.
    void SetContinuation(CpuDispatcher& dispatcher, LightTask* continuation);
    void AddReference() { m_References.fetch_add(1, std::memory_order_acq_rel); }
    // The last reference submits the task.
    void RemoveReference();
    int GetReference() const { return m_References.load(std::memory_order_acquire); }
    // After Run: drops the reference on the continuation.
    virtual void Release();
    CpuDispatcher* GetDispatcher() const { return m_Dispatcher; }

private:
    CpuDispatcher* m_Dispatcher = nullptr;
    LightTask* m_Continuation = nullptr;
    std::atomic<int> m_References{0};
};

class CpuDispatcher
{
public:
    virtual ~CpuDispatcher() {}
    // The host runs task.Run() then task.Release(), on any thread.
    virtual void SubmitTask(LightTask& task) = 0;
    virtual uint32_t GetWorkerCount() const = 0;
};

class OutputStream
{
public:
    virtual ~OutputStream() {}
    virtual uint32_t Write(const void* source, uint32_t count) = 0;
};

class InputStream
{
public:
    virtual ~InputStream() {}
    // Bytes copied; fewer than asked at the end of the data.
    virtual uint32_t Read(void* destination, uint32_t count) = 0;
};

struct ContactPoint
{
    Vec3 position;
    Vec3 normal;
    float separation = 0.0f;
    Vec3 impulse;
    float impulseLength = 0.0f;
};

enum ContactPairFlag : uint16_t
{
    kContactPairRemovedShape0 = 1,
    kContactPairRemovedShape1 = 2,
    kContactPairHasImpulses = 8,
};

struct ContactPair
{
    Shape* shapes[2] = {nullptr, nullptr};
    // Touch found, persists, lost (4, 8, 16).
    uint32_t events = 0;
    uint16_t flags = 0;
    const ContactPoint* points = nullptr;
    uint32_t pointCount = 0;

    // Copies at most capacity points; answers the number copied.
    uint32_t ExtractContacts(ContactPoint* buffer, uint32_t capacity) const;
};

enum ContactHeaderFlag : uint16_t
{
    kHeaderRemovedActor0 = 1,
    kHeaderRemovedActor1 = 2,
};

struct ContactPairHeader
{
    RigidActor* actors[2] = {nullptr, nullptr};
    uint16_t flags = 0;
};

struct TriggerPair
{
    Shape* triggerShape = nullptr;
    Shape* otherShape = nullptr;
    // 4 touch found, 16 touch lost.
    uint32_t status = 0;
    // kContactPairRemovedShape0/1: the trigger's or the other's shape is gone; its
    // address is then only a key, never to be used.
    uint16_t flags = 0;
};

struct BrokenConstraint
{
    void* externalReference = nullptr;
    // The constraint's forces when it broke.
    Vec3 linearForce;
    Vec3 angularForce;
};

// Called inside Scene::FetchResults on the fetching thread.
class SimulationEventCallback
{
public:
    virtual ~SimulationEventCallback() {}
    virtual void OnConstraintBreak(const BrokenConstraint* constraints, uint32_t count) = 0;
    virtual void OnWake(RigidActor** actors, uint32_t count) = 0;
    virtual void OnSleep(RigidActor** actors, uint32_t count) = 0;
    virtual void OnContact(const ContactPairHeader& header, const ContactPair* pairs, uint32_t count) = 0;
    virtual void OnTrigger(const TriggerPair* pairs, uint32_t count) = 0;
};

// New shape pairs: result (kFilterKeep or kFilterSuppress) and the pair flags.
typedef uint32_t (*SimulationFilterShader)(uint32_t attributes0, const FilterData& data0, uint32_t attributes1,
                                           const FilterData& data1, uint32_t& pairFlags);

struct RaycastHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
    Vec3 position;
    Vec3 normal;
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f;
    // The cooked triangle for triangle-mesh shapes, else 0.
    uint32_t faceIndex = 0;
};

struct OverlapHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
};

class QueryFilterCallback
{
public:
    virtual ~QueryFilterCallback() {}
    virtual QueryHitType PreFilter(const FilterData& queryData, const Shape& shape, const RigidActor& actor,
                                   uint32_t& hitFlags) = 0;
    virtual QueryHitType PostFilter(const FilterData& queryData, const RaycastHit& hit) = 0;
};

struct QueryFilterData
{
    FilterData data;
    uint32_t flags = kQueryStatic | kQueryDynamic;
};

// Collects the hits of one query: the nearest blocking hit and the touches before it. A
// full touch buffer is handed to ProcessTouches and reused.
template <class Hit> class HitCallback
{
public:
    HitCallback(Hit* touches, uint32_t capacity) : touches(touches), maxTouches(capacity) {}
    virtual ~HitCallback() {}
    // False ends the query.
    virtual bool ProcessTouches(const Hit* hits, uint32_t count)
    {
        (void)hits;
        (void)count;
        return false;
    }
    virtual void FinalizeQuery() {}

    Hit block;
    bool hasBlock = false;
    Hit* touches;
    uint32_t maxTouches;
    uint32_t touchCount = 0;
};

typedef HitCallback<RaycastHit> RaycastCallbackBase;
typedef HitCallback<OverlapHit> OverlapCallbackBase;
} // namespace Physics3D
