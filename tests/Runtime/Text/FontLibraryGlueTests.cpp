#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Text/FontLibraryGlue.h"
#include "tests/Runtime/Text/TextTestFont.h"

namespace
{
// A library made and released at once: FreeType holds no freed blocks afterwards.
void DropFreedBlocks()
{
    FT_Library library = nullptr;
    ASSERT_EQ(0, InitFontLibrary(GetFontMemoryTemplate(), &library));
    DoneFontLibrary(library);
}

// A freed block is handed out again only for a request it holds (capacities are rounded up to a
// quarter of their power of two, and a block serves its quarter and the one below), whatever it
// held before being what FreeType then writes over.
TEST(FontLibraryGlueMemory, AFreedBlockServesOnlyRequestsItHolds)
{
    struct Case
    {
        long freed, asked;
        bool sameBlock;
    };
    // Where a freed block is not handed out it is still held, so the fresh one is elsewhere.
    const Case cases[] = {
        {1000, 1000, true}, {1000, 1024, true},  {1000, 900, true},   {1000, 800, true},
        {1000, 700, false}, {1000, 1025, false}, {1000, 2000, false}, {1000, 200, false},
        {300, 300, true},   {300, 257, true},    {300, 256, true},    {300, 200, false},
        {100, 112, true},   {100, 90, true},     {100, 113, false},   {100, 80, false},
        {5000, 1200, false}, {40000, 40000, true}, {40000, 33000, true},
    };
    DropFreedBlocks();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.freed << " then " << test.asked);
        void* first = FontMemoryAlloc(nullptr, test.freed);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(first) % 16);
        std::memset(first, 0x5a, size_t(test.freed));
        FontMemoryFree(nullptr, first);
        void* second = FontMemoryAlloc(nullptr, test.asked);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(second) % 16);
        EXPECT_EQ(test.sameBlock, second == first);
        // The whole request is the caller's.
        std::memset(second, 0xa5, size_t(test.asked));
        FontMemoryFree(nullptr, second);
        DropFreedBlocks();
    }
}

TEST(FontLibraryGlueMemory, AReallocatedBlockKeepsItsBytesAndItsNewSize)
{
    DropFreedBlocks();
    unsigned char* block = static_cast<unsigned char*>(FontMemoryAlloc(nullptr, 700));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 700; ++i)
        block[i] = uint8_t(i * 7);
    block = static_cast<unsigned char*>(FontMemoryRealloc(nullptr, 700, 3000, block));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(uint8_t(i * 7), block[i]) << i;
    std::memset(block + 700, 1, 2300);
    FontMemoryFree(nullptr, block);
    // Freed at its new size: it serves a request of that size.
    void* again = FontMemoryAlloc(nullptr, 3000);
    EXPECT_EQ(static_cast<void*>(block), again);
    FontMemoryFree(nullptr, again);
    DropFreedBlocks();
}

// Glyph bitmaps freed by a library are not kept past its release: the Font label's allocator
// counts what it counted before the library was made.
TEST(FontLibraryGlueMemory, ALibraryReleasedLeavesNothingHeld)
{
    const std::vector<char> bytes = ReadFileBytes(DejaVuSansPath());
    ASSERT_FALSE(bytes.empty());
    DropFreedBlocks();
    BaseAllocator* allocator = GetMemoryManager().AllocatorForLabel(kMemFont);
    ASSERT_NE(nullptr, allocator);
    const size_t count = allocator->AllocationCount();
    const size_t used = allocator->UsedBytes();

    FT_Library library = nullptr;
    ASSERT_EQ(0, InitFontLibrary(GetFontMemoryTemplate(), &library));
    FT_Face face = nullptr;
    ASSERT_EQ(0, FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()),
                                    0, &face));
    for (int size = 12; size <= 48; size += 12)
    {
        ASSERT_EQ(0, FT_Set_Char_Size(face, 0, size * 64, 72, 72));
        for (int c = 'A'; c <= 'Z'; ++c)
            ASSERT_EQ(0, FT_Load_Char(face, FT_ULong(c), FT_LOAD_NO_HINTING | FT_LOAD_RENDER));
    }
    EXPECT_GT(allocator->AllocationCount(), count);
    FT_Done_Face(face);
    DoneFontLibrary(library);
    EXPECT_EQ(count, allocator->AllocationCount());
    EXPECT_EQ(used, allocator->UsedBytes());
}
} // namespace
