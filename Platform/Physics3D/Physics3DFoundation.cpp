#include <atomic>
#include <cstring>
#include <new>
#include "LinearMath/btAlignedAllocator.h"
#include "Platform/Physics3D/Physics3D.h"

namespace Physics3D
{
namespace
{
std::atomic<int> gBackend{kBackendBullet};
std::atomic<bool> gFoundationFails{false};
Foundation* gFoundation = nullptr;

// Bullet allocates through the host allocator while a foundation exists.
void* BulletAllocate(size_t size)
{
    return gFoundation != nullptr ? gFoundation->GetAllocator().Allocate(size, "Bullet", __FILE__, __LINE__)
                                  : ::operator new(size);
}

void BulletFree(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (gFoundation != nullptr)
        gFoundation->GetAllocator().Deallocate(pointer);
    else
        ::operator delete(pointer);
}
} // namespace

void SetBackend(Backend backend)
{
    gBackend.store(backend);
}

Backend GetBackend()
{
    return Backend(gBackend.load());
}

void SetFoundationFails(bool fails)
{
    gFoundationFails.store(fails);
}

bool GetFoundationFails()
{
    return gFoundationFails.load();
}

Foundation* CreateFoundation(uint32_t version, AllocatorCallback& allocator, ErrorCallback& errors)
{
    if (version != kVersion || gFoundation != nullptr || gFoundationFails.load())
        return nullptr;
    void* memory = allocator.Allocate(sizeof(Foundation), "Foundation", __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    gFoundation = new (memory) Foundation(allocator, errors);
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    return gFoundation;
}

Foundation* GetFoundation()
{
    return gFoundation;
}

void Foundation::Release()
{
    AllocatorCallback& allocator = *m_Allocator;
    if (gFoundation == this)
    {
        // Bullet objects are all gone with the physics object: back to the C++ heap.
        btAlignedAllocSetCustom(nullptr, nullptr);
        gFoundation = nullptr;
    }
    this->~Foundation();
    allocator.Deallocate(this);
}

void ReportError(int code, const char* message, const char* file, int line)
{
    if (gFoundation != nullptr)
        gFoundation->GetErrorCallback().ReportError(code, message, file, line);
}

void LightTask::SetContinuation(CpuDispatcher& dispatcher, LightTask* continuation)
{
    m_Dispatcher = &dispatcher;
    m_Continuation = continuation;
    m_References.store(1, std::memory_order_release);
    if (continuation != nullptr)
        continuation->AddReference();
}

void LightTask::RemoveReference()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1 && m_Dispatcher != nullptr)
        m_Dispatcher->SubmitTask(*this);
}

void LightTask::Release()
{
    LightTask* continuation = m_Continuation;
    m_Continuation = nullptr;
    if (continuation != nullptr)
        continuation->RemoveReference();
}

uint32_t ContactPair::ExtractContacts(ContactPoint* buffer, uint32_t capacity) const
{
    const uint32_t count = pointCount < capacity ? pointCount : capacity;
    if (count != 0)
        std::memcpy(buffer, points, count * sizeof(ContactPoint));
    return count;
}

bool InitExtensions(Physics&)
{
    return true;
}

void CloseExtensions() {}

void* CreateClothFabric(Physics&)
{
    ReportError(kErrorInvalidOperation, "Cloth is not available in this build", __FILE__, __LINE__);
    return nullptr;
}

void ControllerManager::Release()
{
    delete this;
}

ControllerManager* CreateControllerManager(Scene&)
{
    return new ControllerManager();
}

bool InitVehicleSdk(Physics&)
{
    return true;
}

void CloseVehicleSdk() {}
} // namespace Physics3D
