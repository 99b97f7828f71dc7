#pragma once
// Where a stored object reference points inside its file's data: local file index 0 is the
// file itself, n above 0 entry n-1 of that file's external file table.
#include <cstdint>

struct LocalObjectReference
{
    int32_t localSerializedFileIndex = 0;
    int64_t localIdentifierInFile = 0;
};
