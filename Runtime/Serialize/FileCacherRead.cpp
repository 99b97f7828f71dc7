#include "Runtime/Serialize/FileCacherRead.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/FileSystem/AsyncReadManager.h"
#include "Runtime/Serialize/FileSystem/FileAccessorHandler.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"

namespace
{
const int kReadErrorMode = 0x8011;
}

FileCacherRead::FileCacherRead(const char* path, size_t blockSize, MemoryLabel label)
    : m_BlockSize(blockSize), m_FileSize(0), m_Path(GetFileSystem().ToAbsolutePath(path)), m_Label(label)
{
    FileEntry entry(m_Path.c_str());
    if (entry.accessor != nullptr)
        m_FileSize = static_cast<size_t>(entry.accessor->Size(entry));
    for (Slot& slot : m_Slots)
        slot.buffer = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(m_Label, m_BlockSize, 16));
    for (ReadCommand& command : m_Commands)
        command.path = m_Path;
}

FileCacherRead::~FileCacherRead()
{
    AsyncReadManager& manager = GetAsyncReadManager();
    for (ReadCommand& command : m_Commands)
        manager.WaitForCompletion(command);
    manager.WaitForCompletion(m_DirectCommand);
    for (Slot& slot : m_Slots)
        ORVEX_FREE(m_Label, slot.buffer);
    manager.CloseCachedFile(m_Path.c_str());
}

bool FileCacherRead::InFlight(int slot)
{
    Slot& state = m_Slots[slot];
    if (state.settled)
        return false;
    const int32_t status = GetAsyncReadManager().GetStatus(m_Commands[slot]);
    if (status == ReadCommand::kQueued)
        return true;
    state.settled = true;
    state.status = status;
    return false;
}

int32_t FileCacherRead::Settle(int slot)
{
    Slot& state = m_Slots[slot];
    if (!state.settled)
    {
        AsyncReadManager& manager = GetAsyncReadManager();
        manager.WaitForCompletion(m_Commands[slot]);
        state.status = manager.GetStatus(m_Commands[slot]);
        state.settled = true;
    }
    return state.status;
}

void FileCacherRead::StartRead(int slot, size_t block)
{
    ReadCommand& command = m_Commands[slot];
    size_t offset = block * m_BlockSize;
    command.buffer = m_Slots[slot].buffer;
    command.offset = offset;
    command.size = static_cast<uint32_t>(offset < m_FileSize ? std::min(m_BlockSize, m_FileSize - offset) : 0);
    command.kind = ReadCommand::kRead;
    m_Slots[slot].block = static_cast<long long>(block);
    m_Slots[slot].failed = false;
    m_Slots[slot].settled = offset >= m_FileSize;
    m_Slots[slot].status = ReadCommand::kCompleted;
    if (offset < m_FileSize)
        GetAsyncReadManager().Request(command);
    else
        command.status = ReadCommand::kCompleted;
}

int FileCacherRead::FindSlot(size_t block)
{
    for (int i = 0; i < kSlotCount; ++i)
    {
        if (m_Slots[i].block != static_cast<long long>(block))
            continue;
        if (m_Slots[i].failed && !m_Slots[i].locked)
            StartRead(i, block);
        return i;
    }
    int chosen = -1;
    // A locked slot is in use by the cursor and must keep its bytes.
    for (int i = kSlotCount - 1; i >= 0 && chosen < 0; --i)
        if (!m_Slots[i].locked && !InFlight(i))
            chosen = i;
    if (chosen < 0)
    {
        chosen = m_Slots[0].locked && !m_Slots[1].locked ? 1 : 0;
        Settle(chosen);
    }
    StartRead(chosen, block);
    return chosen;
}

int FileCacherRead::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    int slot = FindSlot(block);
    int other = 1 - slot;
    size_t next = block + 1;
    if (!m_Slots[other].locked && m_Slots[other].block != static_cast<long long>(next) &&
        next * m_BlockSize < m_FileSize && !InFlight(other))
        StartRead(other, next);

    ReadCommand& command = m_Commands[slot];
    if (Settle(slot) == ReadCommand::kFailed)
    {
        // Never hand out what an earlier block left in the buffer; the slot is read again next time.
        std::memset(m_Slots[slot].buffer, 0, command.size);
        m_Slots[slot].failed = true;
        ReportReadFailure();
    }
    m_Slots[slot].locked = true;
    *begin = m_Slots[slot].buffer;
    *end = m_Slots[slot].buffer + command.size;
    return 1;
}

void FileCacherRead::ReadAheadAfterDirectRead(size_t block)
{
    // A cursor goes on reading where a direct read ends. Queued before the direct read, that
    // block arrives with it instead of costing another round trip to the reading thread.
    if (block * m_BlockSize >= m_FileSize)
        return;
    for (const Slot& slot : m_Slots)
        if (slot.block == static_cast<long long>(block))
            return;
    for (int i = kSlotCount - 1; i >= 0; --i)
    {
        if (!m_Slots[i].locked && !InFlight(i))
        {
            StartRead(i, block);
            return;
        }
    }
}

void FileCacherRead::ReportReadFailure() const
{
    const std::string message = "Reading block of file '" + m_Path + "' failed";
    ErrorString(message.c_str());
}

void FileCacherRead::UnlockCacheBlock(size_t block)
{
    for (Slot& slot : m_Slots)
        if (slot.block == static_cast<long long>(block))
            slot.locked = false;
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t size)
{
    const bool pastEnd = position > m_FileSize || m_FileSize - position < size;
    if (pastEnd)
        DebugLogMessage("m_FileSize - position < size", 0, __FILE__, __LINE__, kReadErrorMode);
    AsyncReadManager& manager = GetAsyncReadManager();
    manager.WaitForCompletion(m_DirectCommand);
    ReadAheadAfterDirectRead((position + size) / m_BlockSize);
    m_DirectCommand.path = m_Path;
    m_DirectCommand.buffer = destination;
    m_DirectCommand.size = static_cast<uint32_t>(size);
    m_DirectCommand.offset = position;
    m_DirectCommand.kind = ReadCommand::kRead;
    m_DirectCommand.bytesRead = 0;
    manager.Request(m_DirectCommand);
    manager.WaitForCompletion(m_DirectCommand);
    if (manager.GetStatus(m_DirectCommand) != ReadCommand::kFailed)
        return;
    // What could not be read is zeros, never what the destination held before: callers read
    // into storage they have not cleared.
    const size_t delivered = std::min<size_t>(m_DirectCommand.bytesRead, size);
    std::memset(static_cast<uint8_t*>(destination) + delivered, 0, size - delivered);
    if (!pastEnd)
        ReportReadFailure();
}
