#include "Runtime/Player/MessageQueue.h"
#include <cstring>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/PlayerScriptingServices.h"

namespace
{
const MemoryLabel kQueueLabel = kMemDefault;
const int kMaximumArgumentDepth = 10;

// Nesting depth of ConvertQueuedArgument; main thread only.
int gConversionDepth = 0;

char* CopyName(const char* name)
{
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    char* copy = static_cast<char*>(ORVEX_MALLOC(kQueueLabel, length + 1));
    if (length != 0)
        std::memcpy(copy, name, length);
    copy[length] = '\0';
    return copy;
}

void FreeOwned(void* pointer)
{
    if (pointer != nullptr)
        ORVEX_FREE(kQueueLabel, pointer);
}

void ReleaseArgument(QueuedArgument& argument)
{
    DestroyQueuedArguments(argument.elements, argument.elementCount);
    argument.elements = nullptr;
    argument.elementCount = 0;
    FreeOwned(argument.string);
    argument.string = nullptr;
    argument.stringLength = 0;
}

struct ConversionDepthScope
{
    ConversionDepthScope() { ++gConversionDepth; }
    ~ConversionDepthScope() { --gConversionDepth; }
};
} // namespace

QueuedArgument MakeQueuedNoArgument()
{
    QueuedArgument argument;
    std::memset(&argument, 0, sizeof(argument));
    argument.kind = kQueuedArgumentNone;
    return argument;
}

QueuedArgument MakeQueuedIntArgument(int32_t value)
{
    QueuedArgument argument = MakeQueuedNoArgument();
    argument.kind = kQueuedArgumentInt;
    argument.intValue = value;
    return argument;
}

QueuedArgument MakeQueuedFloatArgument(float value)
{
    QueuedArgument argument = MakeQueuedNoArgument();
    argument.kind = kQueuedArgumentFloat;
    argument.floatValue = value;
    return argument;
}

QueuedArgument MakeQueuedStringArgument(const char* bytes, int32_t length)
{
    QueuedArgument argument = MakeQueuedNoArgument();
    argument.kind = kQueuedArgumentString;
    if (bytes != nullptr && length > 0)
    {
        argument.string = static_cast<char*>(ORVEX_MALLOC(kQueueLabel, size_t(length)));
        std::memcpy(argument.string, bytes, size_t(length));
        argument.stringLength = length;
    }
    return argument;
}

QueuedArgument MakeQueuedArrayArgument(int32_t count)
{
    QueuedArgument argument = MakeQueuedNoArgument();
    argument.kind = kQueuedArgumentArray;
    if (count > 0)
    {
        argument.elements =
            static_cast<QueuedArgument*>(ORVEX_MALLOC(kQueueLabel, sizeof(QueuedArgument) * size_t(count)));
        for (int32_t i = 0; i < count; ++i)
            argument.elements[i] = MakeQueuedNoArgument();
        argument.elementCount = count;
    }
    return argument;
}

MessageQueue::MessageQueue() = default;

MessageQueue::~MessageQueue()
{
    for (QueuedMessage& message : m_Messages)
    {
        ReleaseArgument(message.argument);
        FreeOwned(message.methodName);
        FreeOwned(message.objectName);
    }
}

void MessageQueue::PostMessage(const char* objectName, const char* methodName, const QueuedArgument& argument)
{
    QueuedMessage message;
    message.objectName = CopyName(objectName);
    message.methodName = CopyName(methodName);
    message.argument = argument;
    Mutex::AutoLock lock(m_Lock);
    m_Messages.push_back(message);
}

size_t MessageQueue::GetMessageCount()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Messages.size();
}

MessageQueue& GetMessageQueue()
{
    // Created once under the language's initialisation guard, so a producer's first
    // request cannot race the frame loop's.
    static MessageQueue* queue = ORVEX_NEW(MessageQueue, kQueueLabel)();
    return *queue;
}

void DispatchQueuedMessages(MessageQueue& queue)
{
    Mutex::AutoLock lock(queue.GetLock());
    std::vector<QueuedMessage>& messages = queue.GetMessages();
    // The count is read again after each message: the delivering thread may append.
    for (size_t i = 0; i < messages.size(); ++i)
    {
        // A copy of the entry: appending during delivery may move the list.
        const QueuedMessage message = messages[i];
        const char* objectName = message.objectName != nullptr ? message.objectName : "";
        const char* methodName = message.methodName != nullptr ? message.methodName : "";
        Transform* transform = FindGameObjectByPath(objectName);
        Orvex::GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr)
        {
            LogPrintf("SendMessage: object %s not found!\n", objectName);
            continue;
        }
        ScriptingObjectPtr value = ConvertQueuedArgument(message.argument);
        PlayerScriptingServices* scripting = GetPlayerScriptingServices();
        const bool received =
            scripting != nullptr && scripting->SendScriptMessageToGameObject(*gameObject, methodName, value);
        if (!received)
            LogPrintf("SendMessage: object %s does not have receiver for function %s!\n", objectName, methodName);
    }
    while (!messages.empty())
    {
        QueuedMessage& message = messages.back();
        ReleaseArgument(message.argument);
        FreeOwned(message.methodName);
        FreeOwned(message.objectName);
        messages.pop_back();
    }
}

ScriptingObjectPtr ConvertQueuedArgument(const QueuedArgument& argument)
{
    ConversionDepthScope depth;
    if (gConversionDepth > kMaximumArgumentDepth)
        return nullptr;
    PlayerScriptingServices* scripting = GetPlayerScriptingServices();
    if (scripting == nullptr)
        return nullptr;
    switch (argument.kind)
    {
    case kQueuedArgumentInt:
        return scripting->CreateBoxedInt(argument.intValue);
    case kQueuedArgumentFloat:
        return scripting->CreateBoxedFloat(argument.floatValue);
    case kQueuedArgumentString:
    {
        const bool hasBytes = argument.string != nullptr && argument.stringLength > 0;
        return scripting->CreateStringFromUTF8(hasBytes ? argument.string : "", hasBytes ? argument.stringLength : 0);
    }
    case kQueuedArgumentArray:
    {
        const int32_t count = argument.elements != nullptr && argument.elementCount > 0 ? argument.elementCount : 0;
        ScriptingObjectPtr array = scripting->CreateObjectArray(count);
        if (array == nullptr)
            return nullptr;
        for (int32_t i = 0; i < count; ++i)
            scripting->SetObjectArrayElement(array, i, ConvertQueuedArgument(argument.elements[i]));
        return array;
    }
    default:
        return nullptr;
    }
}

void DestroyQueuedArguments(QueuedArgument* elements, int32_t count)
{
    if (elements == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
        ReleaseArgument(elements[i]);
    FreeOwned(elements);
}
