#pragma once
// FreeType's side of the engine: its memory goes to the engine's memory manager under the
// Font label, the library is made and released through two wrappers, and the process
// keeps the operating system's fallback font families.
#include <string>
#include <vector>

typedef struct FT_MemoryRec_* FT_Memory;
typedef struct FT_LibraryRec_* FT_Library;

void* FontMemoryAlloc(FT_Memory memory, long size);
void FontMemoryFree(FT_Memory memory, void* block);
void* FontMemoryRealloc(FT_Memory memory, long currentSize, long newSize, void* block);

// The memory record new libraries copy: null user pointer, the three functions above.
FT_Memory GetFontMemoryTemplate();
// A FreeType error code; 0 and a library that allocates through a private copy of the record.
int InitFontLibrary(FT_Memory memoryTemplate, FT_Library* library);
// Releases the library and then its record; a null library is ignored. Returns 0.
int DoneFontLibrary(FT_Library library);

void CreateFontFallbackLists();
void DestroyFontFallbackLists();
// The families a dynamic font falls back to, filled on first use.
const std::vector<std::string>& GetOSFallbackFontNames();
