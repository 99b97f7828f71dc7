#pragma once
// The native writer of the message channel: every answer of the native half reaches the
// managed half as one call of the registered callback. Firing is serialised, one message
// at a time, from any thread.
#include <cstdint>
#include <string>
#include <vector>
#include "Services/iOS/Core/NativeMessageChannelEntryPoints.h"

namespace NativeMessageHandler
{
// Receiver 0, or no registered callback: dropped. A 0 byte inside an argument is replaced
// so that it cannot split the argument in two at the receiver.
void FireNativeCallback(int32_t receiver, int32_t callbackMethod, const std::string& moduleIdentifier);
void FireNativeCallback(int32_t receiver, int32_t callbackMethod, const std::string& moduleIdentifier,
                        const std::vector<std::string>& arguments);
void FireNativeCallback(int32_t receiver, int32_t callbackMethod, const std::string& moduleIdentifier,
                        const std::vector<std::string>* arguments, const std::vector<uint8_t>* binaryData);

int32_t GetBufferSize();
// Forgets the callback and frees the buffer (tests; the player never unregisters).
void ResetNativeMessageChannel();
} // namespace NativeMessageHandler
