#pragma once
// Interned shader property names. Every name is registered once and then passed around as
// a 32-bit index; the two top bits split the index space:
//   00  registered names, 0, 1, 2, ... in order of first registration
//   01  built-in vector i of the device (0x40000000 + i)
//   10  built-in matrix i (0x80000000 + i)
//   11  built-in texture i (0xC0000000 + i)
// -1 is "no name".
#include <cstdint>

struct FastPropertyName
{
    int32_t index = -1;

    // Registers the name when it is new. Before the name table exists the request is
    // queued (the text is not copied) and the index is written when the table is created.
    void Init(const char* name);
    // "<noninit>" for -1 and for unknown registered indices; built-in indices give the
    // table's name, never an alias.
    const char* GetName() const;
    // Neither -1 nor a built-in value.
    bool IsMaterialProperty() const { return index != -1 && (uint32_t(index) & 0xC0000000u) == 0; }
};

// The index of the name, registering it when it is new; -1 before the table exists.
int32_t PropertyNameToIndex(const char* name);
// CRC-32 (reflected, polynomial 0xEDB88320) of the bytes, AND 0x0FFFFFFF.
uint32_t PropertyNameHash(const char* name);
// The index of the name with that hash (the last in byte order of the names when several
// share it), or -1.
int32_t FindPropertyNameByHash(uint32_t hash);

// The static initialiser (order 0) and cleanup of the name table.
void InitPropertyNameTable();
void CleanupPropertyNameTable();
bool IsPropertyNameTableCreated();
