#pragma once
// The managed end of the message channel: the entry the native side calls (on any thread),
// the queue that holds messages under its lock, and the drain that hands them to their
// receivers on the main thread once a frame. A message posted during a drain waits for the
// next one.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/NativeMessage.h"

namespace kvinternal
{
class INativeMessageReceiver;

class NativeMessageHandler
{
public:
    // Receiver id 0: dropped.
    static void FireNativeCallback(int32_t callbackObject, int32_t callbackMethod, const std::string& moduleIdentifier,
                                   MessageArguments messageArguments = std::nullopt,
                                   MessageData binaryData = std::nullopt);
    // Ids 1, 2, 3 and so on, never reused.
    static int32_t RegisterMessageReceiver(INativeMessageReceiver* receiver);
    static void UnregisterMessageReceiver(int32_t receiverIdentifier);
    // Delivers what was posted before the call. Each message leaves the batch before it is
    // delivered: a receiver that raises has its error logged and the rest still arrives.
    static void ProcessMessages();

    // Decodes one native call (the nine parameters of the channel) and posts it.
    static void DecodeAndPost(int32_t callbackObject, int32_t callbackMethod, const char* cModuleIdentifier,
                              int32_t cModuleIdentifierSize, const char* cMessageArguments, int32_t cArgumentSize,
                              int32_t cArgumentCount, const uint8_t* cBinaryData, int32_t cBinaryDataSize);

    static size_t GetPendingCount();
    // Empties the queue and forgets every receiver and the id count (tests).
    static void Reset();
};
} // namespace kvinternal
