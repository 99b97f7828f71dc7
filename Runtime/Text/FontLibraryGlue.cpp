#include "Runtime/Text/FontLibraryGlue.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr size_t kFontAlignment = 16;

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
    return AllocateWithLabel(size_t(size), kMemFont, kFontAlignment, __FILE__, __LINE__);
}

void FontMemoryFree(FT_Memory, void* block)
{
    FreeWithLabel(block, kMemFont);
}

void* FontMemoryRealloc(FT_Memory, long, long newSize, void* block)
{
    return ReallocateWithLabel(block, size_t(newSize), kFontAlignment, kMemFont, kAllocateOptionNone, __FILE__,
                               __LINE__);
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
