#include "Runtime/iOS/GameCenterCallbackQueue.h"
#include <deque>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/iOS/GameCenterScripting.h"

namespace
{
struct Entry
{
    const char* method;
    int32_t argument;
};

struct CallbackQueue
{
    Mutex mutex;
    std::deque<Entry> entries;
};

CallbackQueue& Queue()
{
    static CallbackQueue queue;
    return queue;
}
} // namespace

void QueueGameCenterCallback(const char* method, int32_t argument)
{
    CallbackQueue& queue = Queue();
    Mutex::AutoLock lock(queue.mutex);
    queue.entries.push_back(Entry{method, argument});
}

void RunPendingGameCenterCallback()
{
    CallbackQueue& queue = Queue();
    Mutex::AutoLock lock(queue.mutex);
    if (queue.entries.empty())
        return;
    const Entry entry = queue.entries.front();
    GameCenterArguments arguments;
    if (entry.argument != kGameCenterNoArgument)
        arguments.push_back(entry.argument);
    InvokeGameCenterCallback(entry.method, arguments);
    // The callback may have queued more behind it: remove the one delivered, at the front.
    queue.entries.pop_front();
}

size_t GetPendingGameCenterCallbackCount()
{
    CallbackQueue& queue = Queue();
    Mutex::AutoLock lock(queue.mutex);
    return queue.entries.size();
}

void ClearGameCenterCallbacks()
{
    CallbackQueue& queue = Queue();
    Mutex::AutoLock lock(queue.mutex);
    queue.entries.clear();
}
