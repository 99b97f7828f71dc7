#pragma once
// Serves a file as equal-sized blocks from two buffers filled by the asynchronous read manager;
// locking a block starts reading the next one, so decoding one block overlaps reading the next.
#include <string>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/FileSystem/ReadCommand.h"

class FileCacherRead : public CacheReaderBase
{
public:
    FileCacherRead(const char* path, size_t blockSize, MemoryLabel label = kMemFile);
    // Waits for reads in flight and has the read manager close its file.
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void DirectRead(void* destination, size_t position, size_t size) override;
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_FileSize; }

private:
    enum
    {
        kSlotCount = 2
    };

    struct Slot
    {
        uint8_t* buffer = nullptr;
        long long block = -1;
        bool locked = false;
        // The last read of the block failed; it is read again before it is handed out again.
        bool failed = false;
        // The read was seen to end, with this status: the command is not asked again until
        // the next read is queued.
        bool settled = true;
        int32_t status = 0;
    };

    bool InFlight(int slot);
    // Waits for the slot's read and answers its status.
    int32_t Settle(int slot);
    int FindSlot(size_t block);
    void StartRead(int slot, size_t block);
    void ReadAheadAfterDirectRead(size_t block);
    void ReportReadFailure() const;

    size_t m_BlockSize;
    size_t m_FileSize;
    std::string m_Path;
    MemoryLabel m_Label;
    Slot m_Slots[kSlotCount];
    ReadCommand m_Commands[kSlotCount];
    ReadCommand m_DirectCommand;
};
