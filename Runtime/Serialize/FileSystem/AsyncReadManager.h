#pragma once
// Reads file blocks on its own thread ("AsyncReadManager"), in the order they were requested.
// Any thread may request and wait; the worker keeps up to five files open between commands.
#include <atomic>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

struct ReadCommand;
class ReadFileCache;

class AsyncReadManager
{
public:
    AsyncReadManager();
    // Stops the worker. Commands still queued are completed as failed, so no waiter is left asleep.
    ~AsyncReadManager();
    AsyncReadManager(const AsyncReadManager&) = delete;
    AsyncReadManager& operator=(const AsyncReadManager&) = delete;

    // Queues the command (status 1) and returns at once.
    void Request(ReadCommand& command);
    // Returns once the command is no longer queued; at once when it was not.
    void WaitForCompletion(ReadCommand& command);
    // The command's status, read under the lock that the worker writes it under.
    int32_t GetStatus(const ReadCommand& command);
    // Has the worker close its open file of this path, and waits for that.
    void CloseCachedFile(const char* path);
    // Has the worker close every open file, and waits for that.
    void CloseAllCachedFiles();

private:
    static void* WorkerEntry(void* self);
    void WorkerLoop();
    void Execute(ReadCommand& command);
    void Complete(ReadCommand& command, int32_t status);

    dynamic_array<ReadCommand*> m_Pending;
    Mutex m_Mutex;
    Thread m_Thread;
    Semaphore m_Wake;
    std::atomic<bool> m_Quit;
    ReadFileCache* m_FileCache;
};

void CreateAsyncReadManager();
void DestroyAsyncReadManager();
// Made on first use when start-up has not made it yet.
AsyncReadManager& GetAsyncReadManager();
