#pragma once
// A receiver of native messages: the service managers and the one-shot answer receiver.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/NativeMessage.h"

namespace kvinternal
{
class INativeMessageReceiver
{
public:
    virtual void OnNativeMessageReceived(int32_t callbackMethod, const std::string& moduleIdentifier,
                                         const MessageArguments& messageArguments, const MessageData& binaryData) = 0;

protected:
    ~INativeMessageReceiver() = default;
};
} // namespace kvinternal
