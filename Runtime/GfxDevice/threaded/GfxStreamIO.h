#pragma once
// Values in the device command stream: every field takes whole 4-byte words at 4-byte
// alignment (pointers included, so a pointer adds no padding), copied in and out by value so
// that no read depends on the alignment of the ring.
#include <cstdint>
#include <cstring>
#include "Runtime/Core/Threads/CommandStreamBuffer.h"

template <class T>
inline void WriteStreamValue(CommandStreamBuffer& stream, const T& value)
{
    void* target = stream.GetWriteDataPointer(sizeof(T), 4);
    std::memcpy(target, &value, sizeof(T));
    // The rest of the last word is zero, so equal calls write equal bytes.
    if (sizeof(T) % 4 != 0)
        std::memset(static_cast<uint8_t*>(target) + sizeof(T), 0, 4 - sizeof(T) % 4);
}

template <class T>
inline T ReadStreamValue(CommandStreamBuffer& stream)
{
    T value;
    std::memcpy(&value, stream.GetReadDataPointer(sizeof(T), 4), sizeof(T));
    return value;
}

inline void WriteStreamBytes(CommandStreamBuffer& stream, const void* data, uint32_t size)
{
    void* target = stream.GetWriteDataPointer(size, 4);
    std::memcpy(target, data, size);
    if (size % 4 != 0)
        std::memset(static_cast<uint8_t*>(target) + size, 0, 4 - size % 4);
}

inline const void* ReadStreamBytes(CommandStreamBuffer& stream, uint32_t size)
{
    return stream.GetReadDataPointer(size, 4);
}

// The main ring: blocks up to half of it travel inline, larger ones in pieces.
enum : uint32_t
{
    kGfxMainRingSize = 8 * 1024 * 1024,
    kGfxDataChunkSize = kGfxMainRingSize / 2,
    kGfxLargeDataPieceSize = 4096,
    // Most commands neither submit nor release. Without these bounds a writer waiting for space
    // and a reader waiting for data could each wait for what the other has not published.
    kGfxSubmitInterval = 64,
    kGfxReleaseInterval = 64,
    kGfxUploadByPointer = 1,
    // Present flags: signal the present's completion; a target description follows.
    kGfxPresentSignal = 1,
    kGfxPresentHasTarget = 1 << 8,
};
