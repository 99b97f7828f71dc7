#pragma once
// The process-wide queue of script messages addressed by name (game object, method, one
// simple argument). Producers on any thread append under the lock; the frame loop
// delivers every queued message once per frame on the main thread.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Player/QueuedMessage.h"

class ScriptingObject;
typedef ScriptingObject* ScriptingObjectPtr;

// Builders of arguments for producers; storage comes from array new.
QueuedMessageArgument MakeQueuedNoArgument();
QueuedMessageArgument MakeQueuedIntArgument(int32_t value);
QueuedMessageArgument MakeQueuedFloatArgument(float value);
// A copy of length bytes; null bytes or a length of 0 or less give the empty text.
QueuedMessageArgument MakeQueuedStringArgument(const char* bytes, int32_t length);
// An array of count arguments without value, to be filled through elements.data; a count
// of 0 or less gives an empty array.
QueuedMessageArgument MakeQueuedArrayArgument(int32_t count);

class MessageQueue
{
public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends under the lock; the queue takes over the argument and copies both names
    // (null names are the empty string). Any thread.
    void PostMessage(const char* objectName, const char* methodName, QueuedMessageArgument argument);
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
ScriptingObjectPtr ConvertQueuedArgument(const QueuedMessageArgument& argument);
