#pragma once
// What the stored-object fuzz targets share: a broken invariant aborts with its name, and the
// first input byte picks the read pass (bits 0-1: native, byte-swapped, layout-tolerant over
// the class's own tree, layout-tolerant swapped) that reads the rest into the object.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"

inline void FuzzCheck(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// One read pass (0 native, 1 byte-swapped, 2 layout-tolerant, 3 layout-tolerant swapped) of
// `stored` into the object; `tree` is the class's own type tree.
inline void ReadStoredObjectPass(Object& object, int pass, const uint8_t* stored, size_t length, const TypeTree& tree)
{
    if (pass == 0)
    {
        StreamReadTransfer reader(stored, length, 0, kMemBaseObject);
        object.VirtualRedirectTransfer(reader);
        FuzzCheck(reader.GetPosition() <= length, "the read stays in the data");
    }
    else if (pass == 1)
    {
        SwappedStreamReadTransfer reader(stored, length, kSwapEndianess, kMemBaseObject);
        object.VirtualRedirectTransfer(reader);
        FuzzCheck(reader.GetPosition() <= length, "the swapped read stays in the data");
    }
    else
    {
        TolerantReadTransfer reader(stored, length, tree.Root(), pass == 3 ? kSwapEndianess : 0u, kMemBaseObject);
        object.VirtualRedirectTransfer(reader);
    }
}

// `size` is at least 1; the first byte's bits 0-1 pick the pass.
inline void ReadStoredObjectForFuzz(Object& object, const uint8_t* data, size_t size, const TypeTree& tree)
{
    ReadStoredObjectPass(object, data[0] & 3, data + 1, size - 1, tree);
}
