#include "Runtime/Serialize/WebStream/CacheDownloadBuffer.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
constexpr int kMaxFreeBuffers = 4;

struct Pool
{
    Mutex mutex;
    int count = 0;
    uint8_t* free[kMaxFreeBuffers] = {};
};

Pool& ThePool()
{
    static Pool* pool = new Pool();
    return *pool;
}

void FreeAtShutdown(void*)
{
    CacheDownloadBuffer::FreeAll();
}

StaticInitCleanupRegistration s_Registration(nullptr, FreeAtShutdown, 0);
} // namespace

uint8_t* CacheDownloadBuffer::Take()
{
    Pool& pool = ThePool();
    {
        Mutex::AutoLock lock(pool.mutex);
        if (pool.count > 0)
            return pool.free[--pool.count];
    }
    return static_cast<uint8_t*>(ORVEX_MALLOC_NULL(kMemFile, kWebStreamTransferBufferSize, 16));
}

void CacheDownloadBuffer::Give(uint8_t* buffer)
{
    if (buffer == nullptr)
        return;
    Pool& pool = ThePool();
    {
        Mutex::AutoLock lock(pool.mutex);
        if (pool.count < kMaxFreeBuffers)
        {
            pool.free[pool.count++] = buffer;
            return;
        }
    }
    ORVEX_FREE(kMemFile, buffer);
}

int CacheDownloadBuffer::FreeCount()
{
    Pool& pool = ThePool();
    Mutex::AutoLock lock(pool.mutex);
    return pool.count;
}

void CacheDownloadBuffer::FreeAll()
{
    Pool& pool = ThePool();
    Mutex::AutoLock lock(pool.mutex);
    while (pool.count > 0)
        ORVEX_FREE(kMemFile, pool.free[--pool.count]);
}
