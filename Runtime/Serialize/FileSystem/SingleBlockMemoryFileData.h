#pragma once
// Memory file bytes in one contiguous block, which may be the caller's storage used without a copy.
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/FileSystem/MemoryFileData.h"

class SingleBlockMemoryFileData : public MemoryFileData
{
public:
    // With a pointer and a length the caller's bytes are the file (freed with the data under the label
    // when takeOwnership is set, else borrowed with a fixed capacity); with a null pointer and a
    // length that much room is reserved for an empty file; with length 0 the file starts empty.
    SingleBlockMemoryFileData(MemoryLabel label, void* pointer, uint64_t length, bool takeOwnership);
    ~SingleBlockMemoryFileData() override;

    bool Lock(const uint8_t** pointer) override;
    void Unlock(const uint8_t* pointer) override;
    uint64_t Read(uint64_t position, uint64_t size, void* destination) override;
    // Writes into borrowed storage are cut at its capacity.
    uint64_t Write(uint64_t position, uint64_t size, const void* source) override;
    void SetLength(uint64_t size) override;
    uint64_t Size() override;

private:
    bool Reserve(uint64_t capacity);

    MemoryLabel m_Label;
    uint8_t* m_Bytes;
    uint64_t m_Length;
    uint64_t m_Capacity;
    bool m_Owned;
};
