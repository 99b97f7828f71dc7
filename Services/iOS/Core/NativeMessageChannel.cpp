#include "Services/iOS/Core/NativeMessageChannel.h"
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include "Platform/Host/SystemLog.h"

namespace
{
// Held from encoding until the callback returns: the buffer is shared by every message.
std::recursive_mutex gFireLock;
NativeMessageReceived gCallback = nullptr;
int32_t gBufferSize = 0;
char* gBuffer = nullptr;

// U+FFFD takes the place of a 0 byte inside an argument.
const char kReplacement[] = "\xEF\xBF\xBD";

size_t EncodedSize(const std::string& argument)
{
    size_t size = argument.size() + 1;
    for (char c : argument)
        if (c == '\0')
            size += sizeof(kReplacement) - 2;
    return size;
}

bool Reserve(size_t total)
{
    if (total <= static_cast<size_t>(gBufferSize))
        return true;
    int64_t size = gBufferSize > 0 ? gBufferSize : 1;
    while (static_cast<size_t>(size) < total)
        size *= 2;
    if (size > std::numeric_limits<int32_t>::max())
        return false;
    char* grown = static_cast<char*>(std::realloc(gBuffer, static_cast<size_t>(size)));
    if (grown == nullptr)
        return false;
    SystemLog("WARNING: Need to realloc native message buffer!");
    gBuffer = grown;
    gBufferSize = static_cast<int32_t>(size);
    return true;
}
} // namespace

extern "C" char* nativeMessageHandler_RegisterCallbackObject(NativeMessageReceived messageDelegate, int32_t bufferSize)
{
    std::lock_guard<std::recursive_mutex> lock(gFireLock);
    std::free(gBuffer);
    gBufferSize = bufferSize > 0 ? bufferSize : 0;
    gBuffer = static_cast<char*>(std::malloc(gBufferSize > 0 ? static_cast<size_t>(gBufferSize) : 1));
    gCallback = messageDelegate;
    return gBuffer;
}

namespace NativeMessageHandler
{
void FireNativeCallback(int32_t receiver, int32_t callbackMethod, const std::string& moduleIdentifier)
{
    FireNativeCallback(receiver, callbackMethod, moduleIdentifier, nullptr, nullptr);
}

void FireNativeCallback(int32_t receiver, int32_t callbackMethod, const std::string& moduleIdentifier,
                        const std::vector<std::string>& arguments)
{
    FireNativeCallback(receiver, callbackMethod, moduleIdentifier, &arguments, nullptr);
}

void FireNativeCallback(int32_t receiver, int32_t callbackMethod, const std::string& moduleIdentifier,
                        const std::vector<std::string>* arguments, const std::vector<uint8_t>* binaryData)
{
    if (receiver == 0)
        return;
    // A receiver that fires again from inside the callback (on the same thread) may: the
    // lock is recursive, and the managed side has copied the first message by then.
    std::lock_guard<std::recursive_mutex> lock(gFireLock);
    if (gCallback == nullptr)
        return;
    size_t total = 0;
    if (arguments != nullptr)
        for (const std::string& argument : *arguments)
            total += EncodedSize(argument);
    if (total > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || !Reserve(total))
    {
        SystemLog("ERROR: native message of %zu argument bytes cannot be delivered", total);
        return;
    }
    size_t at = 0;
    if (arguments != nullptr)
        for (const std::string& argument : *arguments)
        {
            for (char c : argument)
            {
                if (c == '\0')
                {
                    std::memcpy(gBuffer + at, kReplacement, sizeof(kReplacement) - 1);
                    at += sizeof(kReplacement) - 1;
                }
                else
                    gBuffer[at++] = c;
            }
            gBuffer[at++] = '\0';
        }
    const bool hasData = binaryData != nullptr && !binaryData->empty() &&
                         binaryData->size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max());
    gCallback(receiver, callbackMethod, moduleIdentifier.data(), static_cast<int32_t>(moduleIdentifier.size()),
              gBuffer, static_cast<int32_t>(total),
              arguments != nullptr ? static_cast<int32_t>(arguments->size()) : 0,
              hasData ? binaryData->data() : nullptr, hasData ? static_cast<int32_t>(binaryData->size()) : 0);
}

int32_t GetBufferSize()
{
    std::lock_guard<std::recursive_mutex> lock(gFireLock);
    return gBufferSize;
}

void ResetNativeMessageChannel()
{
    std::lock_guard<std::recursive_mutex> lock(gFireLock);
    std::free(gBuffer);
    gBuffer = nullptr;
    gBufferSize = 0;
    gCallback = nullptr;
}
} // namespace NativeMessageHandler
