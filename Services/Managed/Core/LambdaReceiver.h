#pragma once
// The receiver of one-shot native answers: each request that wants an answer stores a
// handler under an id that travels in the message's callback index.
#include <cstdint>
#include <functional>
#include <map>
#include "Services/Managed/Core/INativeMessageReceiver.h"

namespace kvinternal
{
typedef std::function<void(const MessageArguments& arguments, const MessageData& data)> LambdaHandler;

struct LambdaReceiverData
{
    LambdaHandler CallbackObject;
    bool IsOneShot = true;
};

class LambdaReceiver : public INativeMessageReceiver
{
public:
    static LambdaReceiver& Instance();
    // Registers with the native message queue and keeps the id.
    void Init();
    int32_t GetReceiverId() const { return mReceiverIdentifier; }

    static int32_t CreateReceiver(LambdaHandler callback, bool oneShot);
    static void RemoveReceiver(int32_t receiverIdentifier);
    static size_t GetPendingCount();

    void OnNativeMessageReceived(int32_t callbackMethod, const std::string& moduleIdentifier,
                                 const MessageArguments& messageArguments, const MessageData& binaryData) override;

    // Unregistered, no handlers, ids from 1 again (tests).
    static void Reset();

private:
    int32_t mReceiverIdentifier = 0;
};
} // namespace kvinternal
