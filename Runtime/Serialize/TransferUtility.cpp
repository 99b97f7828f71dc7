#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
// Script components take their stored layout from their script, so two of them share a
// layout only when their type trees agree.
constexpr int kScriptComponentClassID = 114;

bool HaveSameLayout(Object& source, Object& destination)
{
    if (source.GetClassID() != kScriptComponentClassID)
        return true;
    TypeTree sourceTree(kMemTempAlloc);
    TypeTree destinationTree(kMemTempAlloc);
    GenerateTypeTree(source, sourceTree, kIsCloningObject);
    GenerateTypeTree(destination, destinationTree, kIsCloningObject);
    return IsEqualTypeTree(sourceTree.Root(), destinationTree.Root());
}

// Runs the read pass; true when it did not fail (a read past the end fails it).
bool ReadObjectFrom(Object& object, const dynamic_array<uint8_t>& data, uint32_t flags)
{
    StreamReadTransfer transfer(data.data(), data.size(), flags, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(transfer);
    return !transfer.HasFailed();
}
} // namespace

void WriteObjectToVector(Object& object, dynamic_array<uint8_t>& data, uint32_t flags)
{
    data.clear();
    StreamWriteTransfer transfer(data, flags);
    object.VirtualRedirectTransfer(transfer);
    // Completing shrinks the array's storage to what was written.
    const size_t written = transfer.GetPosition();
    if (!transfer.CompleteWriting() || written != data.size())
        ErrorString("Error while writing serialized data.");
}

bool ReadObjectFromVector(Object& object, const dynamic_array<uint8_t>& data, uint32_t flags)
{
    // The state before the read, to put back when the read fails.
    dynamic_array<uint8_t> previous(kMemTempAlloc);
    WriteObjectToVector(object, previous, flags);
    if (ReadObjectFrom(object, data, flags))
        return true;
    ErrorString("Error while reading serialized data.");
    ReadObjectFrom(object, previous, flags);
    return false;
}

bool CopySerialized(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID() || !HaveSameLayout(source, destination))
    {
        ErrorString("Source and Destination Types do not match");
        return false;
    }
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data, kIsCloningObject);
    if (!ReadObjectFromVector(destination, data, kIsCloningObject))
        return false;
    destination.AfterLoad(AfterLoadMode::CreatedFromCode);
    return true;
}
