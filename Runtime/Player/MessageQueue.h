#pragma once
// The process-wide queue of script messages addressed by name (game object, method, one
// simple argument). Producers on any thread append under the lock; the frame loop
// delivers every queued message once per frame on the main thread.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"

class ScriptingObject;
typedef ScriptingObject* ScriptingObjectPtr;

enum QueuedArgumentKind : int32_t
{
    kQueuedArgumentNone = 0,
    kQueuedArgumentInt = 2,
    kQueuedArgumentFloat = 3,
    kQueuedArgumentString = 4,
    kQueuedArgumentArray = 5,
};

// A tagged value; the message owns it and everything it points to. A kind other than
// 2 to 5 means no argument.
struct QueuedArgument
{
    int32_t kind;
    int32_t intValue;
    float floatValue;
    int32_t stringLength;
    // Owned UTF-8 bytes (not terminated); null is the empty string.
    char* string;
    int32_t elementCount;
    // Owned array of elementCount arguments.
    QueuedArgument* elements;
};

struct QueuedMessage
{
    // Owned, NUL-terminated; null is the empty string.
    char* objectName;
    char* methodName;
    QueuedArgument argument;
};

// Builders of arguments for producers; storage comes from the engine allocator.
QueuedArgument MakeQueuedNoArgument();
QueuedArgument MakeQueuedIntArgument(int32_t value);
QueuedArgument MakeQueuedFloatArgument(float value);
// A copy of length bytes; null bytes or a length of 0 or less give the empty string.
QueuedArgument MakeQueuedStringArgument(const char* bytes, int32_t length);
// An array of count arguments without value, to be filled through elements; a count of 0
// or less gives an empty array.
QueuedArgument MakeQueuedArrayArgument(int32_t count);

class MessageQueue
{
public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends under the lock; the queue takes over the argument and copies both names
    // (null names are the empty string). Any thread.
    void PostMessage(const char* objectName, const char* methodName, const QueuedArgument& argument);
    // Messages waiting for the next dispatch.
    size_t GetMessageCount();

    Mutex& GetLock() { return m_Lock; }
    std::vector<QueuedMessage>& GetMessages() { return m_Messages; }

private:
    Mutex m_Lock;
    std::vector<QueuedMessage> m_Messages;
};

// The one queue, created on the first call (safe from any thread) and never destroyed.
MessageQueue& GetMessageQueue();

// Delivers every queued message in posting order and empties the queue, holding the lock
// for the whole pass (scripts on the main thread may post meanwhile: those are delivered
// in the same pass). Main thread only.
void DispatchQueuedMessages(MessageQueue& queue);

// A script value for the argument, or null (no argument, no scripting host, or nested
// deeper than ten levels). Main thread only.
ScriptingObjectPtr ConvertQueuedArgument(const QueuedArgument& argument);

// Releases an element array and, recursively, the arrays and strings of its elements.
void DestroyQueuedArguments(QueuedArgument* elements, int32_t count);
