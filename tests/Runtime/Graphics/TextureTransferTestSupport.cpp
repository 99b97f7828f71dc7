#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

StoredBytes WriteStored(Object& object)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    object.VirtualRedirectTransfer(writer);
    return StoredBytes(out.begin(), out.end());
}

void BuildStoredTree(Object& object, TypeTree& tree)
{
    TypeTreeBuildTransfer builder(tree, 0);
    object.VirtualRedirectTransfer(builder);
}

bool ReadStored(Object& object, const StoredBytes& bytes)
{
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

bool ReadStoredSwapped(Object& object, const StoredBytes& bytes)
{
    SwappedStreamReadTransfer reader(bytes.data(), bytes.size(), kSwapEndianess, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

bool ReadStoredTolerant(Object& object, const StoredBytes& bytes, const TypeTree& tree, bool swapped)
{
    TolerantReadTransfer reader(bytes.data(), bytes.size(), tree.Root(), swapped ? uint32_t(kSwapEndianess) : 0u,
                                object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
}

StoredBytes WriteStoredOtherByteOrder(Object& object, TypeTree& tree)
{
    BuildStoredTree(object, tree);
    StoredBytes bytes = WriteStored(object);
    EXPECT_TRUE(SwapStoredDataByteOrder(tree, bytes.data(), bytes.size()));
    return bytes;
}
