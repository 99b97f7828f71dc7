#include "Services/Managed/Core/LambdaReceiver.h"
#include "Services/Managed/Core/NativeMessageHandler.h"

namespace kvinternal
{
namespace
{
std::map<int32_t, LambdaReceiverData> sRegisteredReceivers;
int32_t sNextreceiverIdentifier = 0;
} // namespace

LambdaReceiver& LambdaReceiver::Instance()
{
    static LambdaReceiver mInstance;
    return mInstance;
}

void LambdaReceiver::Init()
{
    mReceiverIdentifier = NativeMessageHandler::RegisterMessageReceiver(this);
}

int32_t LambdaReceiver::CreateReceiver(LambdaHandler callback, bool oneShot)
{
    sRegisteredReceivers[++sNextreceiverIdentifier] = LambdaReceiverData{std::move(callback), oneShot};
    return sNextreceiverIdentifier;
}

void LambdaReceiver::RemoveReceiver(int32_t receiverIdentifier)
{
    sRegisteredReceivers.erase(receiverIdentifier);
}

size_t LambdaReceiver::GetPendingCount()
{
    return sRegisteredReceivers.size();
}

void LambdaReceiver::OnNativeMessageReceived(int32_t callbackMethod, const std::string&,
                                             const MessageArguments& messageArguments, const MessageData& binaryData)
{
    auto found = sRegisteredReceivers.find(callbackMethod);
    if (found == sRegisteredReceivers.end())
        return;
    // Forgotten before the handler runs: a handler that raises is still answered once.
    LambdaReceiverData data = found->second;
    if (data.IsOneShot)
        sRegisteredReceivers.erase(found);
    if (data.CallbackObject)
        data.CallbackObject(messageArguments, binaryData);
}

void LambdaReceiver::Reset()
{
    LambdaReceiver& receiver = Instance();
    if (receiver.mReceiverIdentifier > 0)
        NativeMessageHandler::UnregisterMessageReceiver(receiver.mReceiverIdentifier);
    receiver.mReceiverIdentifier = 0;
    sRegisteredReceivers.clear();
    sNextreceiverIdentifier = 0;
}
} // namespace kvinternal
