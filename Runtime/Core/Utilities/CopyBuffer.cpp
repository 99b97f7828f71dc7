#include "Runtime/Core/Utilities/CopyBuffer.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Threads/Mutex.h"
#include <cstring>

namespace
{
char* gCopyBuffer = nullptr;
size_t gCopyBufferLength = 0;

// Function-local so that it exists whenever first used, static initialisers included.
Mutex& CopyBufferMutex()
{
    static Mutex mutex;
    return mutex;
}
} // namespace

std::string GetSystemCopyBuffer()
{
    Mutex::AutoLock lock(CopyBufferMutex());
    return gCopyBuffer != nullptr ? std::string(gCopyBuffer, gCopyBufferLength) : std::string();
}

void SetSystemCopyBuffer(const char* text)
{
    SetSystemCopyBuffer(text != nullptr ? std::string_view(text) : std::string_view());
}

void SetSystemCopyBuffer(std::string_view text)
{
    const size_t length = text.size();
    char* copy = static_cast<char*>(ORVEX_MALLOC(kMemUtility, length + 1));
    if (copy == nullptr)
        return; // reported by the allocator; the old text stays
    if (length != 0)
        std::memcpy(copy, text.data(), length);
    copy[length] = '\0';

    char* old;
    {
        Mutex::AutoLock lock(CopyBufferMutex());
        old = gCopyBuffer;
        gCopyBuffer = copy;
        gCopyBufferLength = length;
    }
    if (old != nullptr)
        ORVEX_FREE(kMemUtility, old);
}
