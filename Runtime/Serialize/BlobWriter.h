#pragma once
// Lays out self-relative blobs: records are written into one growing byte array, every
// pointed-to record is appended at the end, aligned, and reached through an offset
// pointer holding the distance from the pointer field to that record (0 for null).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/TransferBase.h"

// Where WriteOffsetPtr put a pointer: its position, the position it leads to and the
// output's size before rounding; all 0xFFFFF for a null pointer.
struct BlobOffsetLocation
{
    uint32_t pointerPosition;
    uint32_t targetPosition;
    uint32_t sizeBeforeAlignment;
};

class BlobWriter : public TransferBase
{
public:
    // Target -2 is the running platform; 19, 24 and 25 take 8-byte offsets. Transfer flag
    // kSwapEndianess writes every value byte-reversed.
    BlobWriter(dynamic_array<uint8_t>& output, uint32_t flags, int target = -2);

    bool IsWriting() const { return true; }
    bool NeedsPointerPadding() const { return m_Target == -2; }
    bool HasPushPending() const { return m_PushPending; }
    void BeginField(const char*) {}

    // Opens a block of size bytes at the next multiple of alignment (a power of two).
    void Push(size_t size, const void* source, size_t alignment);
    void Pop();
    void WriteOffsetPtr(bool nonNull, BlobOffsetLocation* location, size_t alignment);

    template <class T>
    void TransferBasicData(T& data)
    {
        static_assert(std::is_arithmetic_v<T>, "basic values only");
        WriteValue(&data, sizeof(T));
    }
    // Advances the top block until the absolute position is a multiple of alignment.
    void Align(size_t alignment = 4);

    // Pads an open root block to 16 bytes and copies the output into one 16-byte-aligned
    // allocation of the output's size under the label; null for an empty output.
    void* FinishBlob(MemoryLabel label, size_t& size);

private:
    struct Block
    {
        int32_t start;
        int32_t position;
        const void* source;
        int32_t size;
    };

    void WriteValue(const void* data, size_t size);
    size_t AbsolutePosition() const;

    dynamic_array<uint8_t>& m_Output;
    int m_Target;
    bool m_PushPending;
    bool m_WideOffsets;
    bool m_ReverseBytes;
    dynamic_array<Block> m_Blocks;
};
