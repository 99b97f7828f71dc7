#include "Runtime/Text/FontLibraryGlue.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <atomic>
#include <limits>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr size_t kFontAlignment = 16;

// Each block FreeType gets has its capacity in a header in front, so that a freed one can be
// handed out again: FreeType frees and makes a glyph's bitmap for every glyph it renders, and
// each such block cost the memory manager's dispatch twice (its general path above the
// small-block sizes).
constexpr size_t kBlockHeader = 16;
// Capacities from 16 bytes to 64 KB are rounded up to a quarter of their power of two, so that
// one kept block per quarter holds any request of its quarter (larger blocks are rare and would
// be held idle, so they are not kept).
constexpr int kQuarterBits = 2;
constexpr int kFirstKeptPower = 4;
constexpr int kLastKeptPower = 15;
constexpr int kRecycledClasses = (kLastKeptPower - kFirstKeptPower + 1) << kQuarterBits;
std::atomic<void*> gRecycled[kRecycledClasses];

int PowerOf(size_t bytes)
{
    return 63 - __builtin_clzll(bytes);
}

bool IsKeptSize(size_t bytes)
{
    return bytes >= (size_t(1) << kFirstKeptPower) && bytes < (size_t(1) << (kLastKeptPower + 1));
}

// The capacity a request of this many bytes is given.
size_t CapacityFor(size_t bytes)
{
    if (!IsKeptSize(bytes))
        return bytes;
    const size_t unit = size_t(1) << (PowerOf(bytes) - kQuarterBits);
    return (bytes + unit - 1) & ~(unit - 1);
}

// The class of a capacity CapacityFor gave; -1 for one that is not kept.
int RecycledClassOf(size_t capacity)
{
    if (!IsKeptSize(capacity))
        return -1;
    const int power = PowerOf(capacity);
    return ((power - kFirstKeptPower) << kQuarterBits) |
           int((capacity >> (power - kQuarterBits)) & ((1u << kQuarterBits) - 1));
}

size_t& CapacityOf(void* base)
{
    return *static_cast<size_t*>(base);
}

void* UserBlock(void* base)
{
    return static_cast<char*>(base) + kBlockHeader;
}

// FreeType's sizes are signed; one past half the address space cannot be met with its header.
bool IsRequestableSize(long size)
{
    return size >= 0 && size_t(size) <= std::numeric_limits<size_t>::max() / 2;
}

// The user block of a fresh or moved base, its capacity written in front.
void* StampedBlock(void* base, size_t capacity)
{
    if (base == nullptr)
        return nullptr;
    CapacityOf(base) = capacity;
    return UserBlock(base);
}

void ReleaseRecycledBlocks()
{
    for (std::atomic<void*>& slot : gRecycled)
    {
        if (void* base = slot.exchange(nullptr, std::memory_order_acquire))
            FreeWithLabel(base, kMemFont);
    }
}

FT_MemoryRec_ gMemoryTemplate = {nullptr, &FontMemoryAlloc, &FontMemoryFree, &FontMemoryRealloc};

std::vector<std::string>* gFallbackNames = nullptr;

// FreeType keeps a library's memory record private: our own note of which record each
// library we made was given.
struct LibraryMemory
{
    FT_Library library;
    FT_Memory memory;
};
std::vector<LibraryMemory> gLibraryMemories;

const char* const kOSFallbackFamilies[] = {
    "Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei", "Gulim", "MS Gothic",
    "Hiragino Kaku Gothic ProN", "Heiti TC", "AppleGothic", ".LastResort", "LastResort",
};
} // namespace

void* FontMemoryAlloc(FT_Memory, long size)
{
    if (!IsRequestableSize(size))
        return nullptr;
    const size_t capacity = CapacityFor(size_t(size));
    // A kept block of the class holds the request, and one of the next class does too.
    const int recycledClass = RecycledClassOf(capacity);
    if (recycledClass >= 0)
    {
        if (void* base = gRecycled[recycledClass].exchange(nullptr, std::memory_order_acquire))
            return UserBlock(base);
        if (recycledClass + 1 < kRecycledClasses)
        {
            if (void* base = gRecycled[recycledClass + 1].exchange(nullptr, std::memory_order_acquire))
                return UserBlock(base);
        }
    }
    return StampedBlock(AllocateWithLabel(capacity + kBlockHeader, kMemFont, kFontAlignment, __FILE__, __LINE__),
                        capacity);
}

void FontMemoryFree(FT_Memory, void* block)
{
    if (block == nullptr)
        return;
    void* base = static_cast<char*>(block) - kBlockHeader;
    const int recycledClass = RecycledClassOf(CapacityOf(base));
    if (recycledClass >= 0)
        base = gRecycled[recycledClass].exchange(base, std::memory_order_acq_rel);
    if (base != nullptr)
        FreeWithLabel(base, kMemFont);
}

void* FontMemoryRealloc(FT_Memory memory, long, long newSize, void* block)
{
    if (block == nullptr)
        return FontMemoryAlloc(memory, newSize);
    if (!IsRequestableSize(newSize))
        return nullptr;
    const size_t capacity = CapacityFor(size_t(newSize));
    return StampedBlock(ReallocateWithLabel(static_cast<char*>(block) - kBlockHeader, capacity + kBlockHeader,
                                            kFontAlignment, kMemFont, kAllocateOptionNone, __FILE__, __LINE__),
                        capacity);
}

FT_Memory GetFontMemoryTemplate()
{
    return &gMemoryTemplate;
}

int InitFontLibrary(FT_Memory memoryTemplate, FT_Library* library)
{
    *library = nullptr;
    FT_Memory memory = static_cast<FT_Memory>(AllocateWithLabelAndOptions(
        sizeof(FT_MemoryRec_), kFontAlignment, kMemFont, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (memory == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Unimplemented_Feature;
    }
    *memory = *memoryTemplate;
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        FreeWithLabel(memory, kMemFont);
        *library = nullptr;
        return error;
    }
    FT_Add_Default_Modules(*library);
    gLibraryMemories.push_back({*library, memory});
    return 0;
}

int DoneFontLibrary(FT_Library library)
{
    if (library == nullptr)
        return 0;
    FT_Memory memory = nullptr;
    for (size_t i = 0; i < gLibraryMemories.size(); ++i)
    {
        if (gLibraryMemories[i].library == library)
        {
            memory = gLibraryMemories[i].memory;
            gLibraryMemories.erase(gLibraryMemories.begin() + long(i));
            break;
        }
    }
    FT_Done_Library(library);
    if (memory != nullptr)
        FreeWithLabel(memory, kMemFont);
    // Nothing of a released library stays held; another library keeps blocks again as it frees them.
    ReleaseRecycledBlocks();
    return 0;
}

void CreateFontFallbackLists()
{
    if (gFallbackNames == nullptr)
        gFallbackNames = new std::vector<std::string>();
}

void DestroyFontFallbackLists()
{
    delete gFallbackNames;
    gFallbackNames = nullptr;
}

const std::vector<std::string>& GetOSFallbackFontNames()
{
    CreateFontFallbackLists();
    if (gFallbackNames->empty())
        gFallbackNames->assign(std::begin(kOSFallbackFamilies), std::end(kOSFallbackFamilies));
    return *gFallbackNames;
}
