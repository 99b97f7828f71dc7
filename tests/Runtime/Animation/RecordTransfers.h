#pragma once
// Runs a stored record (not an object) through the engine's passes, wrapped in a "Base"
// node of the record's own type name as an owner would open it.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace animtest
{
typedef std::vector<uint8_t> Bytes;

template <class T> Bytes WriteRecord(T& record, uint32_t flags = 0)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, flags);
    record.Transfer(writer);
    return Bytes(out.begin(), out.end());
}

template <class T> void BuildRecordTree(T& record, TypeTree& tree, uint32_t flags = 0)
{
    TypeTreeBuildTransfer builder(tree, flags);
    builder.BeginTransfer("Base", T::GetTypeString(), &record, 0);
    record.Transfer(builder);
    builder.EndTransfer();
}

// True when the pass read every byte without failing.
template <class T> bool ReadRecord(T& record, const Bytes& bytes, uint32_t flags = 0)
{
    StreamReadTransfer reader(bytes.data(), bytes.size(), flags, kMemAnimation);
    record.Transfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

template <class T> bool ReadRecordSwapped(T& record, const Bytes& bytes, uint32_t flags = 0)
{
    SwappedStreamReadTransfer reader(bytes.data(), bytes.size(), flags | kSwapEndianess, kMemAnimation);
    record.Transfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

template <class T>
bool ReadRecordTolerant(T& record, const Bytes& bytes, const TypeTree& tree, uint32_t flags = 0)
{
    TolerantReadTransfer reader(bytes.data(), bytes.size(), tree.Root(), flags, kMemAnimation);
    if (reader.BeginTransfer("Base", T::GetTypeString(), nullptr, true) == 0)
        return false;
    record.Transfer(reader);
    reader.EndTransfer();
    return !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
}

// The record's bytes in the other byte order, turned along its type tree.
template <class T> Bytes WriteRecordSwapped(T& record, uint32_t flags = 0)
{
    TypeTree tree;
    BuildRecordTree(record, tree, flags);
    Bytes bytes = WriteRecord(record, flags);
    if (!SwapStoredDataByteOrder(tree, bytes.data(), bytes.size()))
        bytes.clear();
    return bytes;
}
} // namespace animtest
