#include "Runtime/Player/MessageQueue.h"
#include <cstring>
#include <string>
#include <utility>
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

CountedArray<char> CopyName(const char* name)
{
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    CountedArray<char> copy;
    copy.Allocate(int32_t(length + 1));
    if (length != 0)
        std::memcpy(copy.data, name, length);
    copy.data[length] = '\0';
    return copy;
}

const char* NameOrEmpty(const CountedArray<char>& name)
{
    return name.data != nullptr ? name.data : "";
}

struct ConversionDepthScope
{
    ConversionDepthScope() { ++gConversionDepth; }
    ~ConversionDepthScope() { --gConversionDepth; }
};
} // namespace

QueuedMessageArgument MakeQueuedNoArgument()
{
    return QueuedMessageArgument();
}

QueuedMessageArgument MakeQueuedIntArgument(int32_t value)
{
    QueuedMessageArgument argument;
    argument.type = kQueuedArgumentInt;
    argument.intValue = value;
    return argument;
}

QueuedMessageArgument MakeQueuedFloatArgument(float value)
{
    QueuedMessageArgument argument;
    argument.type = kQueuedArgumentFloat;
    argument.floatValue = value;
    return argument;
}

QueuedMessageArgument MakeQueuedStringArgument(const char* bytes, int32_t length)
{
    QueuedMessageArgument argument;
    argument.type = kQueuedArgumentText;
    if (bytes != nullptr && length > 0)
    {
        argument.text.Allocate(length);
        std::memcpy(argument.text.data, bytes, size_t(length));
    }
    return argument;
}

QueuedMessageArgument MakeQueuedArrayArgument(int32_t count)
{
    QueuedMessageArgument argument;
    argument.type = kQueuedArgumentArray;
    argument.elements.Allocate(count);
    return argument;
}

MessageQueue::MessageQueue() = default;

MessageQueue::~MessageQueue() = default;

void MessageQueue::PostMessage(const char* objectName, const char* methodName, QueuedMessageArgument argument)
{
    QueuedMessage message;
    message.objectName = CopyName(objectName);
    message.methodName = CopyName(methodName);
    message.argument = std::move(argument);
    Mutex::AutoLock lock(m_Lock);
    m_Messages.push_back(std::move(message));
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
        // Names copied out: a message posted during delivery may move the list.
        const std::string objectNameCopy = NameOrEmpty(messages[i].objectName);
        const std::string methodNameCopy = NameOrEmpty(messages[i].methodName);
        const char* objectName = objectNameCopy.c_str();
        const char* methodName = methodNameCopy.c_str();
        Transform* transform = FindGameObjectByPath(objectName);
        Orvex::GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr)
        {
            LogPrintf("SendMessage: object %s not found!\n", objectName);
            continue;
        }
        ScriptingObjectPtr value = ConvertQueuedArgument(messages[i].argument);
        PlayerScriptingServices* scripting = GetPlayerScriptingServices();
        const bool received =
            scripting != nullptr && scripting->SendScriptMessageToGameObject(*gameObject, methodName, value);
        if (!received)
            LogPrintf("SendMessage: object %s does not have receiver for function %s!\n", objectName, methodName);
    }
    // Last to first, each record out of the list before it is destroyed.
    while (!messages.empty())
    {
        QueuedMessage last = std::move(messages.back());
        messages.pop_back();
    }
}

ScriptingObjectPtr ConvertQueuedArgument(const QueuedMessageArgument& argument)
{
    ConversionDepthScope depth;
    if (gConversionDepth > kMaximumArgumentDepth)
        return nullptr;
    PlayerScriptingServices* scripting = GetPlayerScriptingServices();
    if (scripting == nullptr)
        return nullptr;
    switch (argument.type)
    {
    case kQueuedArgumentInt:
        return scripting->CreateBoxedInt(argument.intValue);
    case kQueuedArgumentFloat:
        return scripting->CreateBoxedFloat(argument.floatValue);
    case kQueuedArgumentText:
    {
        const bool hasBytes = argument.text.data != nullptr && argument.text.count > 0;
        return scripting->CreateStringFromUTF8(hasBytes ? argument.text.data : "", hasBytes ? argument.text.count : 0);
    }
    case kQueuedArgumentArray:
    {
        const int32_t count =
            argument.elements.data != nullptr && argument.elements.count > 0 ? argument.elements.count : 0;
        ScriptingObjectPtr array = scripting->CreateObjectArray(count);
        if (array == nullptr)
            return nullptr;
        for (int32_t i = 0; i < count; ++i)
            scripting->SetObjectArrayElement(array, i, ConvertQueuedArgument(argument.elements.data[i]));
        return array;
    }
    default:
        return nullptr;
    }
}
