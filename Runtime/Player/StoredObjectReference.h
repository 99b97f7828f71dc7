#pragma once
// An object reference field of the settings managers: an instance ID in memory, stored as
// "m_FileID" (int) and "m_PathID" (SInt64), 12 bytes without padding. With the
// serialized-file flag the pair is the persistent manager's local reference; without it
// the file-ID slot carries the instance ID itself and the path ID is 0.
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/TransferFlags.h"

template <class TypeName>
struct StoredObjectReference
{
    static const char* GetTypeString() { return TypeName::Get(); }

    InstanceID instanceID = 0;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        int32_t fileID = 0;
        int64_t pathID = 0;
        const bool forFile = (transfer.GetFlags() & kReadWriteFromSerializedFile) != 0;
        if (transfer.IsWriting())
        {
            if (forFile)
            {
                const LocalObjectReference local = InstanceIDToLocalIdentifier(instanceID);
                fileID = local.localSerializedFileIndex;
                pathID = local.localIdentifierInFile;
            }
            else
                fileID = instanceID;
        }
        transfer.Transfer(fileID, "m_FileID");
        transfer.Transfer(pathID, "m_PathID");
        if (transfer.IsReading())
        {
            if (forFile)
            {
                LocalObjectReference local;
                local.localSerializedFileIndex = fileID;
                local.localIdentifierInFile = pathID;
                instanceID = LocalIdentifierToInstanceID(local);
            }
            else
                instanceID = fileID;
        }
    }
};

struct Texture2DReferenceTypeName
{
    static const char* Get() { return "PPtr<Texture2D>"; }
};
struct ObjectReferenceTypeName
{
    static const char* Get() { return "PPtr<Object>"; }
};
