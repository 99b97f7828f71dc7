#include "Runtime/Serialize/FileSystem/AsyncReadManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Serialize/FileSystem/File.h"
#include "Runtime/Serialize/FileSystem/ReadCommand.h"
#include "Runtime/Serialize/FileSystem/ReadFileCache.h"

namespace
{
AsyncReadManager* gAsyncReadManager = nullptr;
Mutex& CreationMutex()
{
    static Mutex mutex;
    return mutex;
}

void DestroyAtRuntimeStop(void*) { DestroyAsyncReadManager(); }
}

void CreateAsyncReadManager()
{
    static bool registered = false;
    Mutex::AutoLock lock(CreationMutex());
    if (gAsyncReadManager != nullptr)
        return;
    gAsyncReadManager = ORVEX_NEW(AsyncReadManager, kMemFile)();
    if (!registered)
    {
        registered = true;
        RegisterStaticInitCleanup(nullptr, DestroyAtRuntimeStop, 0, nullptr);
    }
}

void DestroyAsyncReadManager()
{
    Mutex::AutoLock lock(CreationMutex());
    AsyncReadManager* manager = gAsyncReadManager;
    gAsyncReadManager = nullptr;
    ORVEX_DELETE(manager, kMemFile);
}

AsyncReadManager& GetAsyncReadManager()
{
    if (gAsyncReadManager == nullptr)
        CreateAsyncReadManager();
    return *gAsyncReadManager;
}

AsyncReadManager::AsyncReadManager() : m_Pending(kMemFile), m_Quit(false)
{
    m_Pending.reserve(16);
    m_FileCache = ORVEX_NEW(ReadFileCache, kMemFile)();
    m_Thread.SetName("AsyncReadManager");
    m_Thread.Run(&AsyncReadManager::WorkerEntry, this);
}

AsyncReadManager::~AsyncReadManager()
{
    m_Quit.store(true, std::memory_order_seq_cst);
    m_Wake.Signal();
    m_Thread.WaitForExit(true);

    dynamic_array<ReadCommand*> orphans(kMemFile);
    {
        Mutex::AutoLock lock(m_Mutex);
        orphans.swap(m_Pending);
    }
    for (ReadCommand* command : orphans)
        Complete(*command, ReadCommand::kFailed);
    ORVEX_DELETE(m_FileCache, kMemFile);
}

void AsyncReadManager::Request(ReadCommand& command)
{
    {
        Mutex::AutoLock lock(m_Mutex);
        command.status = ReadCommand::kQueued;
        m_Pending.push_back(&command);
    }
    m_Wake.Signal();
}

void AsyncReadManager::WaitForCompletion(ReadCommand& command)
{
    m_Mutex.Lock();
    if (command.status != ReadCommand::kQueued)
    {
        m_Mutex.Unlock();
        return;
    }
    command.waiting = true;
    m_Mutex.Unlock();
    command.completion.WaitForSignal();
    Mutex::AutoLock lock(m_Mutex);
    command.waiting = false;
}

int32_t AsyncReadManager::GetStatus(const ReadCommand& command)
{
    Mutex::AutoLock lock(m_Mutex);
    return command.status;
}

void AsyncReadManager::CloseCachedFile(const char* path)
{
    ReadCommand command;
    command.path = path;
    command.kind = ReadCommand::kCloseCachedFile;
    Request(command);
    WaitForCompletion(command);
}

void AsyncReadManager::CloseAllCachedFiles()
{
    ReadCommand command;
    command.kind = ReadCommand::kCloseAllCachedFiles;
    Request(command);
    WaitForCompletion(command);
}

void* AsyncReadManager::WorkerEntry(void* self)
{
    static_cast<AsyncReadManager*>(self)->WorkerLoop();
    return nullptr;
}

void AsyncReadManager::WorkerLoop()
{
    dynamic_array<ReadCommand*> batch(kMemFile);
    batch.reserve(16);
    while (!m_Quit.load(std::memory_order_seq_cst))
    {
        m_Wake.WaitForSignal();
        if (m_Quit.load(std::memory_order_seq_cst))
            break;
        {
            Mutex::AutoLock lock(m_Mutex);
            for (ReadCommand* command : m_Pending)
                batch.push_back(command);
            m_Pending.resize_uninitialized(0);
        }
        for (ReadCommand* command : batch)
            Execute(*command);
        batch.resize_uninitialized(0);
    }
    m_FileCache->CloseAll();
}

void AsyncReadManager::Execute(ReadCommand& command)
{
    switch (command.kind)
    {
        case ReadCommand::kCloseAllCachedFiles:
            m_FileCache->CloseAll();
            Complete(command, ReadCommand::kCompleted);
            return;
        case ReadCommand::kCloseCachedFile:
            m_FileCache->Close(command.path);
            Complete(command, ReadCommand::kCompleted);
            return;
        case ReadCommand::kRead:
        {
            File* file = m_FileCache->Get(command.path);
            if (file == nullptr)
            {
                command.bytesRead = 0;
                Complete(command, ReadCommand::kFailed);
                return;
            }
            uint64_t read = file->Read(command.offset, command.buffer, command.size);
            command.bytesRead = static_cast<uint32_t>(read < command.size ? read : command.size);
            Complete(command, read == command.size ? ReadCommand::kCompleted : ReadCommand::kFailed);
            return;
        }
        default:
            Complete(command, ReadCommand::kFailed);
            return;
    }
}

void AsyncReadManager::Complete(ReadCommand& command, int32_t status)
{
    // The command may be gone as soon as the lock is released.
    Mutex::AutoLock lock(m_Mutex);
    command.status = status;
    if (command.waiting)
        command.completion.Signal();
}
