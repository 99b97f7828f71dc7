#pragma once
// Header of a default-allocator allocation (and of a large fallback-heap allocation).
//
// The system block is size + alignment + 3 bytes. The user pointer is the first multiple of
// the alignment at or after block start + 4. The 32-bit word just before the user pointer holds
// (requested size << 1) | padding bit; with padding, the padding bytes are 0xAA and the 32-bit
// word before the header holds the padding length. The header names no allocator.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct AllocationHeader
{
    enum : uint32_t
    {
        kHeaderSize = 4,
        kPaddingFill = 0xAA,
    };
    // Sizes the 32-bit header word can hold.
    static constexpr size_t kMaxRequestSize = 0x7FFFFFFFu;

    static size_t SystemBlockSize(size_t size, size_t alignment) { return size + alignment + kHeaderSize - 1; }
    static bool CanHold(size_t size, size_t alignment)
    {
        return size <= kMaxRequestSize && alignment <= kMaxRequestSize;
    }

    // Writes the header into a fresh system block and answers the user pointer.
    static void* Write(void* block, size_t size, size_t alignment)
    {
        uintptr_t start = reinterpret_cast<uintptr_t>(block);
        size_t padding = static_cast<size_t>((0 - start - kHeaderSize) & (alignment - 1));
        char* user = static_cast<char*>(block) + kHeaderSize + padding;
        WriteHeaderWord(user, size, padding);
        if (padding != 0)
        {
            std::memset(block, kPaddingFill, padding);
            uint32_t length = static_cast<uint32_t>(padding);
            std::memcpy(user - kHeaderSize - sizeof(uint32_t), &length, sizeof(length));
        }
        return user;
    }

    static void WriteHeaderWord(void* user, size_t size, size_t padding)
    {
        uint32_t word = static_cast<uint32_t>(size << 1) | (padding != 0 ? 1u : 0u);
        std::memcpy(static_cast<char*>(user) - kHeaderSize, &word, sizeof(word));
    }

    static uint32_t HeaderWord(const void* user)
    {
        uint32_t word;
        std::memcpy(&word, static_cast<const char*>(user) - kHeaderSize, sizeof(word));
        return word;
    }

    static size_t RequestedSize(const void* user) { return HeaderWord(user) >> 1; }

    static size_t Padding(const void* user)
    {
        if ((HeaderWord(user) & 1u) == 0)
            return 0;
        uint32_t length;
        std::memcpy(&length, static_cast<const char*>(user) - kHeaderSize - sizeof(uint32_t), sizeof(length));
        return length;
    }

    static void* BlockStart(void* user) { return static_cast<char*>(user) - kHeaderSize - Padding(user); }
};
