#include "Services/Managed/Core/NativeMessageHandler.h"
#include <cstring>
#include <map>
#include <mutex>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Debug.h"
#include "Services/Managed/Core/INativeMessageReceiver.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace kvinternal
{
namespace
{
struct Queue
{
    std::mutex messageLock;
    std::vector<NativeMessage> sBufferedMessages;
    std::vector<NativeMessage> sCurrentMessages;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

int32_t sNextReceiverIdentifier = 0;
std::map<int32_t, INativeMessageReceiver*> sRegisteredreceivers;

std::string DecodeText(const uint8_t* bytes, size_t size)
{
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

void LogReceiverError(const char* what)
{
    OrvexEngine::Debug::LogError(ScriptValue(ScriptString(what)));
}
} // namespace

void NativeMessageHandler::FireNativeCallback(int32_t callbackObject, int32_t callbackMethod,
                                              const std::string& moduleIdentifier, MessageArguments messageArguments,
                                              MessageData binaryData)
{
    if (callbackObject == 0)
        return;
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> lock(queue.messageLock);
    queue.sBufferedMessages.push_back(NativeMessage{callbackObject, callbackMethod, moduleIdentifier,
                                                    std::move(messageArguments), std::move(binaryData)});
}

int32_t NativeMessageHandler::RegisterMessageReceiver(INativeMessageReceiver* receiver)
{
    sRegisteredreceivers[++sNextReceiverIdentifier] = receiver;
    return sNextReceiverIdentifier;
}

void NativeMessageHandler::UnregisterMessageReceiver(int32_t receiverIdentifier)
{
    sRegisteredreceivers.erase(receiverIdentifier);
}

void NativeMessageHandler::ProcessMessages()
{
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> lock(queue.messageLock);
        queue.sBufferedMessages.swap(queue.sCurrentMessages);
    }
    // The batch is taken out of the shared list first: a receiver that raises cannot bring a
    // delivered message back for a second delivery.
    std::vector<NativeMessage> batch;
    batch.swap(queue.sCurrentMessages);
    for (NativeMessage& message : batch)
    {
        if (message.CallbackObject == 0)
            continue;
        auto found = sRegisteredreceivers.find(message.CallbackObject);
        if (found == sRegisteredreceivers.end())
            continue;
        try
        {
            found->second->OnNativeMessageReceived(message.CallbackMethod, message.ModuleIdentifier,
                                                   message.MessageArguments_, message.MessageData_);
        }
        catch (const Exception& exception)
        {
            OrvexEngine::Debug::LogException(exception.Clone());
        }
        catch (const std::exception& exception)
        {
            LogReceiverError(exception.what());
        }
    }
    // The empty list goes back, keeping its capacity for the next swap.
    batch.clear();
    if (queue.sCurrentMessages.empty())
        queue.sCurrentMessages.swap(batch);
}

void NativeMessageHandler::DecodeAndPost(int32_t callbackObject, int32_t callbackMethod,
                                         const char* cModuleIdentifier, int32_t cModuleIdentifierSize,
                                         const char* cMessageArguments, int32_t cArgumentSize, int32_t cArgumentCount,
                                         const uint8_t* cBinaryData, int32_t cBinaryDataSize)
{
    std::string moduleIdentifier;
    if (cModuleIdentifierSize > 0 && cModuleIdentifier != nullptr)
    {
        std::vector<uint8_t>& buffer = kvutil::PluginRegistry::EnsureMessageBuffer(cModuleIdentifierSize);
        std::memcpy(buffer.data(), cModuleIdentifier, static_cast<size_t>(cModuleIdentifierSize));
        moduleIdentifier = DecodeText(buffer.data(), static_cast<size_t>(cModuleIdentifierSize));
    }
    MessageArguments arguments;
    if (cArgumentSize > 0 && cMessageArguments != nullptr && cArgumentCount > 0)
    {
        std::vector<std::optional<std::string>> list(static_cast<size_t>(cArgumentCount));
        std::vector<uint8_t>& buffer = kvutil::PluginRegistry::EnsureMessageBuffer(cArgumentSize);
        std::memcpy(buffer.data(), cMessageArguments, static_cast<size_t>(cArgumentSize));
        size_t filled = 0;
        size_t start = 0;
        // Never more entries than the count: terminated strings beyond it are ignored.
        for (size_t at = 0; at < static_cast<size_t>(cArgumentSize) && filled < list.size(); ++at)
            if (buffer[at] == 0)
            {
                list[filled++] = DecodeText(buffer.data() + start, at - start);
                start = at + 1;
            }
        arguments = std::move(list);
    }
    MessageData data;
    if (cBinaryDataSize > 0 && cBinaryData != nullptr)
        data = std::vector<uint8_t>(cBinaryData, cBinaryData + cBinaryDataSize);
    FireNativeCallback(callbackObject, callbackMethod, moduleIdentifier, std::move(arguments), std::move(data));
}

size_t NativeMessageHandler::GetPendingCount()
{
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> lock(queue.messageLock);
    return queue.sBufferedMessages.size();
}

void NativeMessageHandler::Reset()
{
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> lock(queue.messageLock);
        queue.sBufferedMessages.clear();
        queue.sCurrentMessages.clear();
    }
    sRegisteredreceivers.clear();
    sNextReceiverIdentifier = 0;
}
} // namespace kvinternal
