#pragma once
// Reads a record of the compiled animation data (not an Object: its arrays come from the
// allocator the reader carries) through one pass: 0 native, 1 byte-swapped, else
// layout-tolerant over the record's own tree. The record is made in the allocator; null when
// the read failed.
#include <cstddef>
#include <cstdint>
#include <new>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

template <class Record>
Record* ReadStoredRecordPass(int pass, const uint8_t* data, size_t size, strovan::memory::ChainedAllocator& allocator)
{
    Record* record = new (allocator.Allocate(sizeof(Record), 16)) Record();
    bool ok = false;
    if (pass == 0)
    {
        StreamReadTransfer reader(data, size, 0, kMemAnimation);
        reader.SetUserData(&allocator);
        record->Transfer(reader);
        FuzzCheck(reader.GetPosition() <= size, "the read stays in the data");
        ok = !reader.HasFailed();
    }
    else if (pass == 1)
    {
        SwappedStreamReadTransfer reader(data, size, kSwapEndianess, kMemAnimation);
        reader.SetUserData(&allocator);
        record->Transfer(reader);
        FuzzCheck(reader.GetPosition() <= size, "the read stays in the data");
        ok = !reader.HasFailed();
    }
    else
    {
        static TypeTree tree;
        static bool built = false;
        if (!built)
        {
            built = true;
            Record scratch;
            TypeTreeBuildTransfer builder(tree, 0);
            builder.BeginTransfer("Base", Record::GetTypeString(), &scratch, 0);
            scratch.Transfer(builder);
            builder.EndTransfer();
        }
        TolerantReadTransfer reader(data, size, tree.Root(), 0, kMemAnimation);
        reader.SetUserData(&allocator);
        if (reader.BeginTransfer("Base", Record::GetTypeString(), nullptr, true) != 0)
        {
            record->Transfer(reader);
            reader.EndTransfer();
        }
        ok = !reader.HasFailed();
    }
    return ok ? record : nullptr;
}
