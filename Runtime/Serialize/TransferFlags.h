#pragma once
// The flag words of the transfer passes: instruction flags set by whoever starts a pass,
// meta flags carried by each field visit.
#include <cstdint>

enum TransferInstructionFlags : uint32_t
{
    kNoTransferInstructionFlags = 0,
    // Object references are (file index, path ID) on disk and instance IDs in memory.
    kReadWriteFromSerializedFile = 0x1,
    // Type-tree building leaves fields marked kDebugPropertyMask out of node numbering.
    kIgnoreDebugPropertiesForIndex = 0x20,
    // The data is in the other byte order.
    kSwapEndianess = 0x200,
    // Set by the in-memory copy operations (copy by serialization, cloning).
    kIsCloningObject = 0x4000,
    // Reading on a loading thread: references resolve through the persistent manager's
    // locked lookup.
    kThreadedSerialization = 0x800000,
};

enum TransferMetaFlags : uint32_t
{
    kNoTransferFlags = 0,
    kHideInEditorMask = 0x1,
    // A reference that the reference collector follows.
    kStrongPPtrMask = 0x40,
    kDebugPropertyMask = 0x1000,
    // The stored data is aligned to 4 bytes after this field.
    kAlignBytesFlag = 0x4000,
    // Some descendant is aligned; set by the type-tree builder only.
    kAnyChildUsesAlignBytesFlag = 0x8000,
};
