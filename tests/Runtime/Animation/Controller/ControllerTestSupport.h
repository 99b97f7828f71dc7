#pragma once
// Runs compiled controller records through the stored-form passes, reading into a chained
// allocator as the controller asset does.
#include <cstdint>
#include <vector>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "tests/Runtime/Animation/RecordTransfers.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace controllertest
{
enum class ReadPass
{
    Native,
    Swapped,
    Tolerant
};

inline const char* PassName(ReadPass pass)
{
    return pass == ReadPass::Native ? "native" : pass == ReadPass::Swapped ? "swapped" : "tolerant";
}

// The record read from bytes written natively (swapped: written in the other order first).
template <class T>
T* ReadBack(T& source, ReadPass pass, strovan::memory::ChainedAllocator& allocator, bool* whole = nullptr,
            const TypeTree* storedTree = nullptr, const animtest::Bytes* storedBytes = nullptr)
{
    T* record = static_cast<T*>(allocator.Allocate(sizeof(T), 16));
    new (record) T();
    TypeTree tree;
    animtest::BuildRecordTree(source, tree);
    const animtest::Bytes bytes = storedBytes ? *storedBytes
                                  : pass == ReadPass::Swapped ? animtest::WriteRecordSwapped(source)
                                                              : animtest::WriteRecord(source);
    bool ok = false;
    if (pass == ReadPass::Tolerant)
    {
        TolerantReadTransfer reader(bytes.data(), bytes.size(), (storedTree ? *storedTree : tree).Root(), 0,
                                    kMemAnimation);
        reader.SetUserData(&allocator);
        if (reader.BeginTransfer("Base", T::GetTypeString(), nullptr, true) != 0)
        {
            record->Transfer(reader);
            reader.EndTransfer();
            ok = !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
        }
    }
    else if (pass == ReadPass::Swapped)
    {
        SwappedStreamReadTransfer reader(bytes.data(), bytes.size(), kSwapEndianess, kMemAnimation);
        reader.SetUserData(&allocator);
        record->Transfer(reader);
        ok = !reader.HasFailed() && reader.GetPosition() == bytes.size();
    }
    else
    {
        StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemAnimation);
        reader.SetUserData(&allocator);
        record->Transfer(reader);
        ok = !reader.HasFailed() && reader.GetPosition() == bytes.size();
    }
    if (whole)
        *whole = ok;
    return record;
}
} // namespace controllertest
