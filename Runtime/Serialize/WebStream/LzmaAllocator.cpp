#include "Runtime/Serialize/WebStream/LzmaAllocator.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
struct SharedDictionary
{
    Mutex mutex;
    void* buffer = nullptr;
    bool inUse = false;
};

SharedDictionary& Shared()
{
    static SharedDictionary* shared = new SharedDictionary();
    return *shared;
}

void ReleaseSharedDictionary(void*)
{
    SharedDictionary& shared = Shared();
    Mutex::AutoLock lock(shared.mutex);
    if (shared.buffer != nullptr && !shared.inUse)
    {
        ORVEX_FREE(kMemFile, shared.buffer);
        shared.buffer = nullptr;
    }
}

StaticInitCleanupRegistration s_Registration(nullptr, ReleaseSharedDictionary, 0);
} // namespace

void* LzmaAllocate(size_t size)
{
    if (size == kSharedLzmaDictionarySize)
    {
        SharedDictionary& shared = Shared();
        Mutex::AutoLock lock(shared.mutex);
        if (!shared.inUse)
        {
            if (shared.buffer == nullptr)
                shared.buffer = ORVEX_MALLOC_NULL(kMemFile, size, kDefaultMemoryAlignment);
            if (shared.buffer != nullptr)
            {
                shared.inUse = true;
                return shared.buffer;
            }
        }
    }
    return ORVEX_MALLOC_NULL(kMemFile, size, kDefaultMemoryAlignment);
}

void LzmaFree(void* address)
{
    if (address == nullptr)
        return;
    SharedDictionary& shared = Shared();
    {
        Mutex::AutoLock lock(shared.mutex);
        if (address == shared.buffer)
        {
            shared.inUse = false;
            return;
        }
    }
    ORVEX_FREE(kMemFile, address);
}

bool IsSharedLzmaDictionaryInUse()
{
    SharedDictionary& shared = Shared();
    Mutex::AutoLock lock(shared.mutex);
    return shared.inUse;
}
