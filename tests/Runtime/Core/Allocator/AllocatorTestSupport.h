#pragma once
// Helpers shared by the allocator tests.
#include <gtest/gtest.h>
#include "tests/TestSupport/ConsoleCapture.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

inline int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

inline void FillPattern(void* pointer, size_t size, uint8_t seed)
{
    uint8_t* bytes = static_cast<uint8_t*>(pointer);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

inline bool HasPattern(const void* pointer, size_t size, uint8_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(pointer);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<uint8_t>(seed + i * 7))
            return false;
    return true;
}

inline bool IsAligned(const void* pointer, size_t alignment)
{
    return (reinterpret_cast<uintptr_t>(pointer) & (alignment - 1)) == 0;
}

// A C heap stand-in whose blocks start at a chosen offset from a 64-byte boundary and whose
// calls can be made to fail, so allocator code can be driven through every case.
struct ControlledLowLevelAllocator
{
    static inline size_t startOffset = 0;
    static inline bool failMalloc = false;
    static inline bool failRealloc = false;
    static inline size_t failAbove = SIZE_MAX;
    struct Block
    {
        void* raw;
        size_t size;
    };
    static std::map<void*, Block>& Blocks()
    {
        static std::map<void*, Block> blocks;
        return blocks;
    }
    static void Reset()
    {
        startOffset = 0;
        failMalloc = failRealloc = false;
        failAbove = SIZE_MAX;
    }

    static void* Malloc(size_t size)
    {
        if (failMalloc || size > failAbove)
            return nullptr;
        void* raw = std::malloc(size + 128);
        if (raw == nullptr)
            return nullptr;
        uintptr_t aligned = (reinterpret_cast<uintptr_t>(raw) + 63) & ~uintptr_t(63);
        char* block = reinterpret_cast<char*>(aligned) + startOffset;
        Blocks()[block] = {raw, size};
        return block;
    }
    static void* AlignedMalloc(size_t alignment, size_t size)
    {
        if (failMalloc || size > failAbove)
            return nullptr;
        void* raw = std::aligned_alloc(alignment, size);
        if (raw != nullptr)
            Blocks()[raw] = {raw, size};
        return raw;
    }
    static void* Calloc(size_t count, size_t size)
    {
        void* block = Malloc(count * size);
        if (block)
            std::memset(block, 0, count * size);
        return block;
    }
    static void* Realloc(void* pointer, size_t size)
    {
        if (pointer == nullptr)
            return Malloc(size);
        if (failRealloc || size > failAbove)
            return nullptr;
        size_t oldSize = Blocks().at(pointer).size;
        void* block = Malloc(size);
        if (block == nullptr)
            return nullptr;
        std::memcpy(block, pointer, std::min(oldSize, size));
        Free(pointer);
        return block;
    }
    static void Free(void* pointer)
    {
        if (pointer == nullptr)
            return;
        auto found = Blocks().find(pointer);
        ASSERT_NE(found, Blocks().end()) << "freed a block the heap never gave out";
        std::free(found->second.raw);
        Blocks().erase(found);
    }
};
