#pragma once
// The pool of 128 KiB transfer buffers in which downloaded bytes wait for a stream's decoding
// thread. Keeps up to 4 free buffers for reuse across streams.
#include <cstdint>

constexpr uint32_t kWebStreamTransferBufferSize = 131072;

class CacheDownloadBuffer
{
public:
    // A buffer from the pool, or a new one (null when memory is short).
    static uint8_t* Take();
    static void Give(uint8_t* buffer);
    // Buffers waiting in the pool.
    static int FreeCount();
    static void FreeAll();
};
